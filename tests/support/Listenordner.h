#pragma once
// A working folder of the employer "FIRMA" for the list writers: its employee and payroll
// files written from records, the employer texts, the work file read back and compared with
// golden files.
#include "store/Abrechnungsdatensatz.h"
#include "store/Personaldatensatz.h"
#include "support/Arbeitsordner.h"

#include <QList>
#include <QStringList>
#include <ostream>

class Listenordner : public Arbeitsordner {
protected:
    void SetUp() override;
    void TearDown() override;  // also puts the 2016 parameter set back

    void personal(const QList<Personaldatensatz>& ps);
    void abrechnungen(const QList<Abrechnungsdatensatz>& as);

    // the work file as lines (CR LF split, code page 1252)
    QStringList zeilen() const;
    // compares the work file with tests/golden/name; ZQ_GOLDEN_SCHREIBEN=1 writes it anew
    void goldenVergleichen(const QString& name);
    // makes the file unopenable by putting a directory in its place
    void blockieren(const QString& name);
};

// readable failures
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
