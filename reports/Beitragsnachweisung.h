#pragma once
// The contribution statement ("Beitragsnachweisung"): for a period, group by group of the
// edition's group table, the contribution bases of the payroll records, rates and
// contributions, the refunds, the levies collected with the contributions, the staff-provision
// contributions, service fees and penalties, the grand total, the persons by category and the
// booking proposal; in the aligned layout or, with ExportFuerExcel, the ";" layout. With
// ELDADateiCheckBox the same statement is filed as an ELDA contribution-statement file (.BN).
#include "reports/Berichtsoptionen.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

class BerichtText;

// The running sums of one statement. Every addition is stored in the 6-byte form.
struct NachweisSummen {
    // of the group being evaluated, zero at the start of each evaluation
    long double GrundlageLfd = 0, GrundlageSZ = 0, GrundlageGesamt = 0, BeitragGruppe = 0;
    long double FiktiveGrundlage = 0, SatzGruppe = 0;
    // of the statement
    long double GesamtBeitrag = 0, DNAnteilSumme = 0;
    long double BasisKU = 0, BasisWF = 0, BasisLK = 0, BasisSW = 0, BasisIE = 0, BasisNB = 0;
    long double SummeMVBeitrag = 0, SummeMVZuschlag = 0, SummeServiceEntgelt = 0;
    long double NeufoegN44Lfd = 0, NeufoegN73Lfd = 0, NeufoegN73SZ = 0, NeufoegN69Lfd = 0;
    std::int32_t ZeilenAnzahl = 0;
};

// one 59-character block of the filed statement: a group, a refund
struct Nachweisblock {
    QString code;
    long double lfd = 0, sz = 0, satz = 0, betrag = 0;
};

// What the filed statement takes from the report.
struct Nachweisdaten {
    std::int32_t bisMonat = 0, jahr = 0;
    std::vector<Nachweisblock> bloecke;
    // KU, WF, LK, SW, IE, NB: bases and rates
    std::array<long double, 6> abgabeBasis{}, abgabeSatz{};
    std::int32_t arbeiter = 0, arbLehrlinge = 0, angestellte = 0, angLehrlinge = 0;
    std::int32_t geringfArb = 0, geringfAng = 0, geschaeftsfuehrer = 0;
    long double gfLfd = 0, gfSZ = 0;
    long double mvBeitrag = 0, mvZuschlag = 0, serviceEntgelt = 0, gesamt = 0;
    long double malusArb = 0, malusAng = 0, aufloesungsabgabe = 0;
    std::int32_t anzMalusArb = 0, anzMalusAng = 0;
};

// The payroll records of one statement, read once from the payroll file, with the evaluations
// of the group table's rows. The evaluations keep file order within a group, so every sum is
// the same as with one pass of the file per group.
class Nachweisauswertung {
public:
    // The records of jahr whose month lies between vonMonat and bisMonat; EAFehler when the
    // file cannot be read. kostenstelle 0: every cost centre.
    Nachweisauswertung(const QString& abrDatei, std::int32_t vonMonat, std::int32_t bisMonat, std::int32_t jahr,
                       std::int32_t kostenstelle);

    // Sums the group's records of the period into the group sums and the statement sums;
    // when the group has a base, writes its line and (with bloecke) its block.
    void BeitragsgruppeAuswerten(const QString& Gruppe, const QString& Bezeichnung, const QString& Kurzcode,
                                 long double satzDG, long double satzDN, std::int32_t vonMonat,
                                 std::int32_t bisMonat, std::int32_t jahr);
    // The same for a refund group named in the records' two refund-group fields; lowers the total.
    void ZusatzgruppeAuswerten(const QString& Gruppe, const QString& Bezeichnung, const QString& Kurzcode,
                               long double satzDG, long double satzDN, std::int32_t vonMonat, std::int32_t bisMonat,
                               std::int32_t jahr);

    // where lines and blocks go
    BerichtText* bericht = nullptr;
    bool semikolon = false;
    std::vector<Nachweisblock>* bloecke = nullptr;
    NachweisSummen summen;

    // no payroll record of the period (of the cost centre)
    bool ohneSaetze() const { return saetze_.empty(); }

    // the person count of the month (main payrolls only, every cost centre)
    void personenZaehlen(std::int32_t monat, std::int32_t jahr, Nachweisdaten& d) const;

    struct Satz {
        std::int32_t Monat = 0, Jahr = 0, Abrechng = 0, Kostenstelle = 0;
        bool GeschaeftsFuehrer = false;
        QString Beitragsgruppe, Rueck, RueckSZ;
        long double SVBG = 0, SVBGSZ = 0, SV_AbzGes = 0;
        long double KU = 0, WF = 0, LK = 0, SW = 0, IE = 0, NB = 0;
        long double Sueberschreitung = 0, fiktiveBMG = 0, SZueberHBGL = 0;
        long double BMVG = 0, MVzuschlag = 0, eCard = 0, AMPFGLfd = 0, AMPFGSZ = 0;
    };

private:
    bool passt(const Satz& s, std::int32_t von, std::int32_t bis, std::int32_t jahr) const;
    void zeileSchreiben(const QString& Gruppe, const QString& Bezeichnung, const QString& Kurzcode, long double vz,
                        bool fiktiv);

    std::int32_t kostenstelle_;
    std::vector<Satz> saetze_;
    QHash<QString, std::vector<int>> nachGruppe_, nachRueck_, nachRueckSZ_;
};

// The statement for the months vonMonat to bisMonat of jahr into the report work file; the
// payroll file is kennung + "." + endung. malusAngestellte and malusArbeiter are the Malus
// amounts (lines N45 and N35); rueckverrechnung adds the NEUFÖG refund.
// A payroll file that cannot be read: the heading only, "Abrechnungsdatei wird gerade
// verwendet", no filing. A damaged record or an option that is no number: the conversion or
// I/O error is raised, the work file stays empty and nothing is filed.
void BerichtBeitragsnachweisung(const QString& kennung, const QString& endung, std::int32_t vonMonat,
                                std::int32_t bisMonat, std::int32_t jahr, long double malusAngestellte,
                                long double malusArbeiter, bool rueckverrechnung, const Berichtsoptionen& optionen);

// the question after a filed statement
QString BNErstelltFrage();
// the messages when a statement is not filed
QString BNKostenstelleMeldung();
QString BNZuVieleBloeckeMeldung(const QStringList& codes);
// "Für den Zeitraum 03/2016 gibt es keine Abrechnung. Es wurden keine ELDA-Daten erstellt."
QString BNKeineAbrechnungMeldung(std::int32_t vonMonat, std::int32_t bisMonat, std::int32_t jahr);
