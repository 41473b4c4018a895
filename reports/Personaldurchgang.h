#pragma once
// The report writers' pass over the employee file {DG}.PER.
#include "store/Datensatz.h"
#include "store/Personaldatensatz.h"
#include "store/Satzdatei.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace Listen {

// what the pass hands on: the record, its personnel number and its index in the file
using Personalschritt = std::function<void(const Satzsicht& satz, std::int32_t persNr, std::int64_t index)>;

// Each record of the employee file in file order whose personnel number is persNr, or every
// record when persNr is 0.
inline void personalDurchlaufen(const Satzdurchgang& per, std::int32_t persNr, const Personalschritt& f) {
    per.durchlaufen([&](const char* satz, std::int64_t index) {
        const Satzsicht sicht(satz);
        const std::int32_t nr = sicht.int32(Personaldatensatz::OffPersNr);
        if (persNr == 0 || nr == persNr) f(sicht, nr, index);
    });
}
// the same in a pass of its own over the file perDatei (EAFehler when it cannot be opened)
inline void personalDurchlaufen(const QString& perDatei, std::int32_t persNr, const Personalschritt& f) {
    personalDurchlaufen(Satzdurchgang(perDatei, Personaldatensatz::Groesse), persNr, f);
}

}  // namespace Listen
