#pragma once
// What the payslips of a period take from the payroll file, gathered in one pass over it: the
// key and the holiday and time-account changes of every record up to the period's year, and
// where the records of the period lie (they are read from the file, kept open, when they are
// needed; no copy of them is kept).
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class Satzdurchgang;

struct Abrechnungsauszug {
    struct Eintrag {
        std::int32_t persNr, jahr, monat;
        long double urlaub, zeit;  // UrlaubsKontoTage, ZeitKontoStd as stored
    };
    std::int32_t vonMonat = 0, bisMonat = 0, jahr = 0;
    // every record of a year up to jahr, in file order
    std::vector<Eintrag> eintraege;
    // the places in the file of the records of months vonMonat to bisMonat of jahr (any
    // partial payroll), in file order
    struct Stelle {
        std::int64_t index;
        std::int32_t persNr, monat;
    };
    std::vector<Stelle> periode;
    std::int64_t anzahlSaetze() const { return std::int64_t(periode.size()); }
    // record i of the period into ziel (Abrechnungsdatensatz::Groesse bytes), read from the
    // file as it was when the extract was made; EAFehler when it cannot be read
    void satzLesen(std::int64_t i, char* ziel) const;
    std::shared_ptr<const Satzdurchgang> datei;
};

// The extract of the payroll file `datei` for months vonMonat to bisMonat of jahr. Raises the
// record layer's EAFehler when the file cannot be read.
std::shared_ptr<const Abrechnungsauszug> AbrechnungsauszugLesen(const QString& datei, std::int32_t vonMonat,
                                                                std::int32_t bisMonat, std::int32_t jahr);
