#pragma once
// What the payslips of a period take from the payroll file, gathered in one pass over it: the
// holiday and time-account sums of each employee up to the period, and where the records of
// the period lie (they are read from the file, kept open, when they are needed; no copy of
// them is kept).
#include "reports/Listenhilfen.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class Satzdurchgang;

struct Abrechnungsauszug {
    // UrlaubsKontoTage and ZeitKontoStd summed as stored, in file order: of the month vonMonat
    // of jahr, and of every record up to that month
    struct Konto {
        long double urlaubMonat = 0, zeitMonat = 0, urlaubGesamt = 0, zeitGesamt = 0;
    };
    std::int32_t vonMonat = 0, bisMonat = 0, jahr = 0;
    // the employees whose sums are kept, and their sums in that order
    std::vector<std::int32_t> nummern;
    std::vector<Konto> konten;
    // personnel number to its place in nummern
    QHash<std::int32_t, std::int32_t> index;
    // the place of employee persNr in nummern, -1 when its sums are not kept
    std::int32_t platz(std::int32_t persNr) const { return index.value(persNr, -1); }
    // the sums of employee persNr; nullptr when they are not kept
    const Konto* konto(std::int32_t persNr) const {
        const std::int32_t i = platz(persNr);
        return i < 0 ? nullptr : &konten[std::size_t(i)];
    }
    // the places in the file of the records of months vonMonat to bisMonat of jahr (any
    // partial payroll) of the kept employees, in file order; platz is the employee's place
    // in nummern
    struct Stelle {
        std::int64_t index;
        std::int32_t persNr, monat, platz;
    };
    std::vector<Stelle> periode;
    std::int64_t anzahlSaetze() const { return std::int64_t(periode.size()); }
    // record i of the period into ziel (Abrechnungsdatensatz::Groesse bytes), read from the
    // file as it was when the extract was made; EAFehler when it cannot be read
    void satzLesen(std::int64_t i, char* ziel) const;
    std::shared_ptr<const Satzdurchgang> datei;
};

// The extract of the payroll file `datei` for months vonMonat to bisMonat of jahr, for the
// employees in nurDiese (nullptr: every employee the file holds, in the order first met).
// Raises the record layer's EAFehler when the file cannot be read.
std::shared_ptr<const Abrechnungsauszug> AbrechnungsauszugLesen(const QString& datei, std::int32_t vonMonat,
                                                                std::int32_t bisMonat, std::int32_t jahr,
                                                                const std::vector<std::int32_t>* nurDiese = nullptr);
