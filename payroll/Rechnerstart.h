#pragma once
// The employee window's calculator launchers: "Teilgehalt" (SpeedButton30), "Sonderzahlung
// berechnen" (SpeedButton31), "Urlaubsabfindung" (Button4) and "Lst. Tageslohn"
// (TageslohnButton). Each fills its calculator from the window's working memory and shows it
// window-modal over the employee window, so it takes input while that window is open. The
// calculators are children of the window, created at the first use and kept, so what they
// hold stays from one showing to the next.
class TPersForm;
class TTeilGehaltForm;
class TSonderzahlungForm;
class TUrlaubsAbfindungForm;
class TTagesLohnsteuerForm;

// called once by the window's constructor, after the other commands are connected
void RechnerVerbinden(TPersForm* form);

// the window's calculators (created when missing)
TTeilGehaltForm* TeilGehaltFormVon(TPersForm* form);
TSonderzahlungForm* SonderzahlungFormVon(TPersForm* form);
TUrlaubsAbfindungForm* UrlaubsAbfindungFormVon(TPersForm* form);
TTagesLohnsteuerForm* TagesLohnsteuerFormVon(TPersForm* form);
