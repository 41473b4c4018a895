#pragma once
// A working folder for the wage-account reports of the employer "FIRMA": record builders that
// keep a month's amounts consistent (gross, deductions, net, payout), the fixture year, and
// golden-file comparison of the report work file.
#include "store/Abrechnungsdatensatz.h"
#include "store/Personaldatensatz.h"
#include "support/Arbeitsordner.h"

#include <QList>
#include <QStringList>
#include <cstdint>

// One month's payroll of an employee; monat() turns it into a record whose dependent amounts
// follow from these values.
struct Monatsabrechnung {
    std::int32_t persNr = 0, jahr = 0, monat = 0, teil = 0;
    long double brutto = 0, sonderzahlung = 0, szSVfrei = 0, sonstSZ = 0, sachbezuege = 0, svFrei = 0;
    long double sueberschreitung = 0, szUeberHBGL = 0;  // above the sixth / above the annual ceiling
    long double eCard = 0, spesen = 0, vorschuss = 0, exekution = 0, krankensch = 0, pendler = 0;
    long double dbDzFrei = 0, ausland = 0, zukunft = 0, auslPens = 0;
    long double mvSatz = 0.0153L;  // MV contribution unrounded, as older records hold it
    bool ueberSechzig = false;
    std::int32_t standort = 1;
    const char* bemerkung = "";

    Abrechnungsdatensatz satz() const;
};

class Lohnkontoordner : public Arbeitsordner {
protected:
    void SetUp() override;
    void TearDown() override;

    void personal(const QList<Personaldatensatz>& ps);
    void abrechnungen(const QList<Abrechnungsdatensatz>& as);
    static Personaldatensatz mitarbeiter(std::int32_t nr, const char* vorname, const char* name,
                                         const char* eintritt);

    // The fixture employer, for the year given: four employees (one leaves in June, one is
    // free of DB and DZ, one has no payroll in the year), twelve months with a partial
    // payroll saved out of order, special payments within and above the sixth, an e-card
    // month, records of the year before and of an unknown employee.
    void fixtur(std::int32_t jahr);
    // A larger employer: 70 employees paid every month of 2014 to 2016, amounts, locations
    // and remarks that change from month to month (expenses large enough that their stored
    // sums round and so depend on the order of the additions), some partial payrolls;
    // a payroll file of some megabytes.
    void grosseFirma();

    // the work file against tests/golden/<name>; ZQ_GOLDEN_SCHREIBEN=1 writes it anew
    void goldenVergleichen(const QString& name);
    // the work file's lines (without the line ends)
    QStringList zeilen() const;
};
