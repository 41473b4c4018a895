#pragma once
// What the reports of a period take from the payroll file, gathered in one pass over it: the
// key and the holiday and time-account changes of every record up to the period's year, and
// the whole records of the period. Within one Auszugslauf (the dispatcher's run after OK) a
// second request for the same file and a period inside the first is answered from memory, so
// the missing-record check and the writer after it read the file once. A file changed in
// between (size, modification time or identity) is read again; outside a run nothing is kept.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

struct Abrechnungsauszug {
    struct Eintrag {
        std::int32_t persNr, jahr, monat;
        long double urlaub, zeit;  // UrlaubsKontoTage, ZeitKontoStd as stored
    };
    std::int32_t vonMonat = 0, bisMonat = 0, jahr = 0;
    // every record of a year up to jahr, in file order
    std::vector<Eintrag> eintraege;
    // the records of months vonMonat to bisMonat of jahr (any partial payroll), whole and one
    // after the other in file order
    QByteArray saetze;
    std::int64_t anzahlSaetze() const;
    const char* satz(std::int64_t i) const;
};

// The extract of the payroll file `datei` for months vonMonat to bisMonat of jahr. Raises the
// record layer's EAFehler when the file cannot be read.
std::shared_ptr<const Abrechnungsauszug> AbrechnungsauszugLesen(const QString& datei, std::int32_t vonMonat,
                                                                std::int32_t bisMonat, std::int32_t jahr);

// While one lives, extracts are kept for reuse (at most one run at a time).
class Auszugslauf {
public:
    Auszugslauf();
    ~Auszugslauf();
    Auszugslauf(const Auszugslauf&) = delete;
    Auszugslauf& operator=(const Auszugslauf&) = delete;
};
