#pragma once
// A working folder with the levy reports' fixture employer "FIRMA": two locations in FIRMA.STO,
// five employees (one over sixty, long names, one without payroll records) and a year of payroll
// records with partial payrolls, pay free of the levies, a cost centre and a record of the year
// before. Runs both editions; each test restores the 2016 set.
#include "store/Abrechnungsdatensatz.h"
#include "store/Personaldatensatz.h"
#include "support/Arbeitsordner.h"

#include <QList>
#include <QStringList>

class Abgabenordner : public Arbeitsordner {
protected:
    void SetUp() override;
    void TearDown() override;

    static QString T(const char* s) { return QString::fromUtf8(s); }

    static Personaldatensatz mitarbeiter(std::int32_t nr, const char* vorname, const char* name, std::int32_t standort,
                                         const char* gruppe = "D1");
    static Abrechnungsdatensatz abrechnung(std::int32_t nr, std::int32_t jahr, std::int32_t monat, long double brutto,
                                           std::int32_t teil = 0);
    void personal(const QList<Personaldatensatz>& ps);
    void abrechnungen(const QList<Abrechnungsdatensatz>& as);
    // the locations 1 (Linz) and 2 (Graz)
    void standorte();
    // the whole fixture
    void fixtur();

    // the work file's lines
    QStringList zeilen() const;
    // compares the work file (or another file) with a golden file; ZQ_GOLDEN_SCHREIBEN=1 writes it
    void goldenVergleichen(const QString& golden, const QString& datei = QStringLiteral("kalm.doc"));
};
