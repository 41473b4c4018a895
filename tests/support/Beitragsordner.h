#pragma once
// A working folder for the contribution statement of the employer "FIRMA": payroll records
// with contribution groups, levy bases, refund groups and staff-provision amounts, and a
// fixture quarter with workers, salaried employees, apprentices, marginal employees, a
// managing director, part-time retirement, AMPFG refund groups and a cost centre.
#include "store/Abrechnungsdatensatz.h"
#include "support/Lohnkontoordner.h"

#include <QList>
#include <cstdint>

// one payroll record as the statement reads it
struct Beitragssatz {
    std::int32_t persNr = 0, jahr = 0, monat = 0, teil = 0, kostenstelle = 0;
    const char* gruppe = "A1";
    long double lfd = 0, sz = 0;                 // contribution bases as stored
    long double sueberschreitung = 0, szUeberHBGL = 0, fiktiv = 0;
    long double dnAnteil = 0;                    // SV_AbzGes
    long double ku = -1, wf = -1, lk = 0, sw = 0, ie = -1, nb = 0;  // -1: current + special base
    long double mv = 0, mvZuschlag = 0, eCard = 0;
    const char* rueck = "";                      // AMPFG refund group of current pay
    long double rueckLfd = 0;
    const char* rueckSZ = "";                    // and of special payments
    long double rueckSZBasis = 0;
    bool geschaeftsfuehrer = false;

    Abrechnungsdatensatz satz() const;
};

class Beitragsordner : public Lohnkontoordner {
protected:
    void SetUp() override;

    // The fixture: months 1 to 3 of the year, and records outside them (month 4, the year
    // before, a group in no row). Both editions read the same records.
    QList<Beitragssatz> fixtur(std::int32_t jahr);
    void speichern(const QList<Beitragssatz>& saetze);
};

// readable QString values in test failures
#include <ostream>
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
