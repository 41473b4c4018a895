#pragma once
// The plausibility rules of the employee window, headless on its working memory: the
// contribution group with its worker, marginal-employment and levy consequences, the social
// position, the age from the social-insurance number, the pension-fund boxes, the AMPFG refund
// groups and the length of the remark. The rules warn, correct a value or tick a box; they
// never block the window. The group lists follow the installed edition.
#include "payroll/PersFormModell.h"

#include <QString>
#include <span>

// "-" or a group of the edition's rate table
bool ZulaessigeBeitragsgruppe(const QString& gruppe);
bool ArbeiterBeitragsgruppe(const QString& gruppe);
bool GeringfuegigBeitragsgruppe(const QString& gruppe);
bool UmlagenfreieBeitragsgruppe(const QString& gruppe);

// the message for a group that is not permitted
extern const QString BeitragsgruppeNichtVerfuegbar;

// leaving the group box: an unknown text becomes "A1" (with the message), then the worker,
// marginal-employment and levy rules
void BeitragsgruppeVerlassen(PersFormModell& m);
// the social positions "Soz.Stellg" accepts, ascending; the first three have a name
struct SozialeStellungCode {
    int code;
    const char* text;  // UTF-8, empty when the program knows no name
};
std::span<const SozialeStellungCode> SozialeStellungTabelle();

// leaving "Soz.Stellg"; false when the field takes the focus back
bool SozialeStellungVerlassen(PersFormModell& m);
// leaving "Arbeiter"
void ArbeiterNeuVerlassen(PersFormModell& m);
// every change of "SV-Nr" (after its digit filter): the 60th birthday ticks "DB,DZ frei"
void SVNrGeaendert(PersFormModell& m);
// a click on "auto" of the MV contribution
void BMVGberechnenGeklickt(PersFormModell& m);
// "..." beside "MV-Zuschlag": 2.5 % of the MV contribution
void MVZuschlagBerechnen(PersFormModell& m);
// leaving an AMPFG refund group field; false when the field takes the focus back
bool AmpfgGruppeVerlassen(PersFormModell& m, PF feld);
// every change of "Bemerkung"
void BemerkungGeaendert(PersFormModell& m);
// the § 68 aid: the night-work share of the 100 % overtime
void NachtzuschlagBerechnen(PersFormModell& m);
// the hidden "Lst TEST" aid: the monthly wage tax of the salary field as a message text
QString LohnsteuerTestText(const PersFormModell& m);
