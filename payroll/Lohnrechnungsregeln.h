#pragma once
// Small rules of the month's calculation that an edition switches on with its values.
#include <QString>
#include <array>
#include <span>

class QDate;

struct Lohnrechnungswerte;
class Beitragssatztabelle;

// The tax-free part of the overtime surcharges: the first hours of the month, taken from the
// 50 % hours upwards, each at the edition's factor of the overtime rate, capped a month.
// Negative hours count as 0.
long double SteuerfreierUeberstundenzuschlag(const Lohnrechnungswerte& w, long double h50, long double h75,
                                             long double h100, long double h200, long double satz);

// The province of an Austrian postcode, in the order of the DZ rate table (Ausgabeparameter::
// DZSaetze: Burgenland first, Wien last); Unbekannt where the postcode's area reaches into two
// provinces or is no postcode. The employer data hold no province: its postcode tells it.
enum class Bundesland { Unbekannt = -1, Burgenland, Kaernten, Niederoesterreich, Oberoesterreich, Salzburg,
                        Steiermark, Tirol, Vorarlberg, Wien };
Bundesland BundeslandAusPLZ(const QString& plz);

// One part of the employee's contribution: its base and its rate in per cent (negative for a
// reduction).
struct Beitragsteil {
    long double grundlage;
    long double satz;
};

// The parts of one contribution total, rounded as the law's practice does: the total is the
// exact sum of base x rate, rounded once half up to the cent; each part but the last is its own
// exact amount so rounded, the last is the rest, so the parts add up to the total. `betraege`
// receives the parts (as many as `teile`); the total is returned. A group's rate and the AV
// reduction on one base: the total is the base times the sum of the rates, rounded once.
long double BeitragsteileRunden(std::span<const Beitragsteil> teile, std::span<long double> betraege);

// The part of the employee's SV on a special payment (`sv` on the whole `zahlung`) that falls
// on its part within the sixth (`innerhalb`; the rest lies above the sixth and is taxed with the
// regular pay): in proportion, rounded half up to the cent. All of it when the payment lies
// within the sixth.
long double SVAnteilInnerhalbSechstel(long double sv, long double innerhalb, long double zahlung);

// The employer is in Vienna when its postcode lies in 1010 to 1239 (the employer data hold no
// province).
bool DienstgeberInWien(const QString& plz);

// The share of the month's pay that carries the employee-provision contribution, by calendar
// days: 0 within the first month of the employment (from the entry day to the day before that
// day of the next month, or to the end of a month without such a day), the days after it over
// the days employed in the month, else 1. 1 as well where the edition has no free first month
// or the entry date cannot be read. einAustritt: "TT.MM.JJJJ-TT.MM.JJJJ" as typed.
long double BVBeitragsanteil(const Lohnrechnungswerte& w, const QString& einAustritt, int jahr, int monat);
// the same with the dates read (either invalid where missing or unreadable)
long double BVBeitragsanteil(const Lohnrechnungswerte& w, const QDate& ein, const QDate& aus, int jahr, int monat);

// The AV reduction for low incomes: which schedule an employment takes and the step of a base.
// The second schedule (Lohnrechnungswerte::AMPFGNeu) belongs to an employment that began on or
// after its date; an entry date that cannot be read counts as an employment that existed before.
bool AMPFGNeueStaffel(const Lohnrechnungswerte& w, const QString& einAustritt);
// What the window says of the schedule an employment takes; empty where the edition has one.
QString AMPFGStaffelText(const Lohnrechnungswerte& w, const QString& einAustritt);

struct AMPFGStufe {
    bool mindert = false;   // the base lies in a step that lowers the contribution
    QString code;           // its filing code, AMPFGCodeOffen where none is published yet
    long double satz = 0;   // the reduction in per cent of the base
};
// The step of a monthly base: the first upper bound (`grenzen`, ascending) the base does not
// exceed; none for a base of 0 or less or above the last bound.
AMPFGStufe AMPFGStufeDerGrundlage(const std::array<long double, 3>& grenzen, const std::array<long double, 3>& saetze,
                                  const std::array<const char*, 3>& codes, long double grundlage);
// The same with the edition's schedule for the employment (`grenzen` the first schedule's bounds).
AMPFGStufe AMPFGStufeFuer(const Lohnrechnungswerte& w, const std::array<long double, 3>& grenzen, bool neu, bool lehrling,
                          long double grundlage);

// The employee's housing-fund rate in per cent: Vienna's own rate where the edition has one.
long double WFSatz(const Lohnrechnungswerte& w, const QString& plz);

// A group of marginal employees in the edition.
bool GeringfuegigeGruppe(const Lohnrechnungswerte& w, const QString& gruppe);

// The employer's flat levy on marginal pay (§ 53a ASVG) is due in a month when the regular
// contribution bases of all the employer's marginal employees of that month together lie above
// the edition's threshold; then it is owed on all their pay, special payments included.
bool DienstgeberabgabeImMonat(const Lohnrechnungswerte& w, long double summeLaufendeGrundlagen);

// The calendar days of month `monat` of `jahr` on which the employee was employed, entry and
// exit day included, when the entry or the exit of "TT.MM.JJJJ-TT.MM.JJJJ" lies in that month and
// the employment does not cover it whole; 0 for a whole month, a month with neither, or when a
// date given cannot be read.
int EinAustrittsTage(const QString& einAustritt, int jahr, int monat);

// The employee group of the edition that takes the place of a 2016 group; empty when there is
// none. An edition without its own groups keeps the group as it is.
QString Nachfolgegruppe(const Lohnrechnungswerte& w, const QString& alt);

// A group the edition has no rates for in an edition with its own employee groups (a 2016
// group): `noetig`, with its successor `neu` and the question that proposes it, or without one
// (`neu` empty) the message that refuses it with the groups to choose from. "-" (no social
// insurance), a group with rates and any group of an edition without its own groups stay.
struct Gruppenwechsel {
    bool noetig = false;
    QString neu;
    QString text;
};
Gruppenwechsel BeitragsgruppeWechsel(const Lohnrechnungswerte& w, const Beitragssatztabelle& saetze,
                                     const QString& gruppe);

// A group of another year's edition that an employee's record may hold (a later edition converted
// it); this edition has no rates for it.
bool GruppeAndererJahre(const Lohnrechnungswerte& w, const QString& gruppe);
// The group a stored month is shown and recomputed with: the employee's group, unless it belongs
// to another year's edition and the month holds a group this edition has (`vorhanden`).
QString GruppeDesMonats(const Lohnrechnungswerte& w, const QString& dienstnehmer, const QString& monat,
                        bool vorhanden);
// The group the employee's record keeps when it is saved: the one it holds where that belongs
// to another year's edition and the window's does not (a month of this edition's year computed
// with its own group), else the window's.
QString GruppeFuerPersonalsatz(const Lohnrechnungswerte& w, const QString& bisher, const QString& fenster);

// The hint of the sole-earner box: the partner's income limit of the edition, or empty.
QString AlleinverdienerHinweis(const Lohnrechnungswerte& w);
