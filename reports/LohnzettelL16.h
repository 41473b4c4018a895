#pragma once
// The annual wage statement L16 ("JahresLohnzettel mit Formular L16"): for each chosen employee
// the sums of the payroll records of a period, written as texts onto the two pages of the
// official form and shown in the L16 preview, one employee after another. Deregistered
// employees get no form; they are listed in the report work file.
#include "output/L16Formular.h"
#include "reports/Berichtsoptionen.h"
#include "store/Dienstgeberdatensatz.h"

#include <QList>
#include <QString>
#include <cstdint>

// what the form shows of the employee record
struct L16Dienstnehmer {
    std::int32_t PersNr = 0;
    QString SVNr, Vorname, FamName, Strasse, Ort, AustrittsDatum, SVtraeger;
    std::int32_t PLZ = 0, SozialeStellung = 0, AnzahlKinder = 0, gehoertZuStandort = 0, WERK = 0, UEBMO = 0;
    long double Aufrollung = 0, ENTW = 0, PREI = 0, BPEND = 0;
    bool grPendlPausch = false, Alleinverdiener = false, ArbeiterNeu = false, weiblich = false, Teilzeit = false,
         freierDN = false, Geringf = false, SZanspruch = false, SZohneAllgBeitr = false, DNabgemeldet = false,
         EPAB = false;

    // from employee-record bytes
    static L16Dienstnehmer lesen(const char* satz);
};

// one payroll record's values the statement sums
struct L16Abrechnung {
    enum Feld {
        Brutto, SVBeitragsgrundlage, Sonderzahlung, SVBeitragsGrundlageSonderzahlung, SV_AbzGes, Freibetr,
        Spesenersatz, SachbezuegeAbre, SZSVfrei, Sueberschreitung, SonstSZ, SonstSZSV, SonstSZLST, LstGesamt,
        SV_DN_Gesamt, SV_DN_SZ_Gesamt, FreibetrLtMitteilg, NormArbeitszeit, fiktiveBMG, BMVGbetrag, LandarbFrei,
        SonstSteuerfr, AuslandsTaet, freiwillBeitr, Teilentgelt, TageTeilentgelt, BMVGUebertragungsBetrag,
        AuslPensDG, ueberMaxSVBeitrGrdlSZUeberJSechstel_SV,
        AnzahlFelder
    };
    std::int32_t Monat = 0, Jahr = 0, PersNr = 0;
    long double w[AnzahlFelder] = {};
    long double operator[](Feld f) const { return w[f]; }

    static L16Abrechnung lesen(const char* satz);
};

// The sums of one employee's selected records. Each running sum is kept as a stored value,
// which (40 significant bits, exponent within +-128) a double holds exactly: the field sums
// take half the room of extended values.
struct L16Summen {
    double s[L16Abrechnung::AnzahlFelder] = {};
    long double operator[](L16Abrechnung::Feld f) const { return s[f]; }
    long double SVBasis = 0, SZBasis = 0, FreiRest = 0, SonstLst = 0, MVgerundet = 0;
    int ersterMonat = 0, letzterMonat = 0;
    int ersterMVMonat = 0, letzterMVMonat = 0;
    int anzahl = 0;  // records added

    // over the records as given (the caller has selected them); no records: all 0
    static L16Summen bilden(const QList<L16Abrechnung>& saetze);
    // one more record, added after those before it (the same sums as bilden over them in order)
    void hinzu(const L16Abrechnung& a);
    // the same from the payroll record's bytes
    void hinzu(const char* satz);
};

// the employee's location as the form shows it; all empty without one
struct L16Standort {
    QString Strasse, Adresszeile2, PLZ, Ort, Gemeindekennziffer;
};

// The amount texts of the form: two decimals with decimal comma, blanks in front to 15 or 8
// characters; BetragTextGanz rounded to a whole number, blanks in front to `breite`.
QString BetragText15(long double betrag);
QString BetragText8(long double betrag);
QString BetragTextGanz(int breite, long double betrag);

// Every text of one employee's form, page 1's head first, then page 1's amounts and page 2.
// vonTag and endTag are the days as printed.
QList<L16Text> L16Texte(const L16Dienstnehmer& dn, const L16Summen& s, const L16Standort& standort,
                        const DienstgeberTexte& dg, std::int32_t vonTag, std::int32_t endTag, std::int32_t jahr);

// The first day as printed: outside 1 to 31 it becomes 1.
std::int32_t L16VonTag(std::int32_t vonTag);
// The entered last day: outside 1 to 31 it becomes 31.
std::int32_t L16BisTag(std::int32_t bisTag);

// The header lines of the work file and the question at the end.
QString L16AbgemeldetFrage();   // "Für bereits abgemeldete Dienstnehmer wurden keine Lohnzettel ..."
QString L16NaechsterFrage();    // "L16 des nächsten Dienstnehmers anzeigen?"

// The report. Reads the payroll file kennung + "." + endung and the current employer's
// employee and location files once each. With mitVorschau each employee record read gets a new
// preview (l16Vorschau().neu) and each chosen employee with records in the period is shown in
// it (l16Vorschau().zeigen); with persNr 0 the user is asked after each form whether the next
// one follows. The work file lists the deregistered employees; when there are any the user may
// look at that list (the registry's viewer). A file in use: its message, no form.
void LohnzettelL16(const QString& kennung, const QString& endung, std::int32_t vonMonat, std::int32_t bisMonat,
                   std::int32_t jahr, bool mitVorschau, std::int32_t persNr, std::int32_t vonTag, std::int32_t bisTag,
                   bool mitAuslandsTaet, const Berichtsoptionen& optionen);
