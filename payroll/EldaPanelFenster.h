#pragma once
// The notification panel's widgets in the employee window: built from the panel's field
// table into the window's frame "DnEldaPanel", bound to an EldaPanelModell that lives as long
// as the window, with the open and close commands, the "heute" buttons, the days panel and
// the button "Daten für ELDA erstellen". Called once by PersFormBefehleVerbinden.
class TPersForm;
class EldaPanelModell;

void EldaPanelVerbinden(TPersForm* form);
// the panel's working memory of that window (nullptr before EldaPanelVerbinden)
EldaPanelModell* EldaPanelDesFensters(TPersForm* form);
