#pragma once
// A run of the code under test without helper threads and one with three, whatever the machine
// has: what each gave, to compare (work made side by side must give the same as one after the
// other).
#include "platform/Helfer.h"

#include <utility>

template <class F>
auto OhneUndMitHelfern(F&& lauf) {
    HelferAnzahlSetzen(0);
    auto einzeln = lauf();
    HelferAnzahlSetzen(3);
    auto mitHelfern = lauf();
    HelferAnzahlSetzen(-1);
    return std::pair{std::move(einzeln), std::move(mitHelfern)};
}
