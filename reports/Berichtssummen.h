#pragma once
// Arithmetic the levy reports share: sums kept as stored 6-byte values and amounts brought to
// whole cents.
#include "store/Gleitzahl6.h"

#include <cmath>
#include <cstdint>
#include <cstring>

// a sum kept as a stored value: the addition in extended precision, then stored back. A sum
// that already fits the 40 significant bits of the stored form stays as it is.
inline void SummeAddieren(long double& summe, long double wert) {
    const long double neu = summe + wert;
    std::uint64_t mantisse;
    std::uint16_t exponent;
    std::memcpy(&mantisse, &neu, 8);
    std::memcpy(&exponent, reinterpret_cast<const char*>(&neu) + 8, 2);
    const int e = (exponent & 0x7FFF) - 16383;
    if (neu == 0) summe = 0.0L;
    else if ((mantisse & 0xFFFFFFull) == 0 && e >= -127 && e <= 126) summe = neu;
    else summe = Gleitzahl6Runden(neu);
}

// the amount in whole cents: times 100, the nearest integer with a half to the even one
inline std::int64_t Cent(long double betrag) {
    return static_cast<std::int64_t>(std::nearbyintl(betrag * 100.0L));
}

// the amount rounded to whole cents (half to even), as the reports bring DB and DZ to cents
inline long double AufCentGerundet(long double betrag) { return std::nearbyintl(betrag * 100.0L) * 0.01L; }

// The monthly allowance of the municipal tax and the levy base: it applies when the amount is at
// most 1460,00. Compared in whole cents, so 1460,00 reached through sums with binary noise
// (1024,46 + 435,54 as stored sums) gets it.
constexpr long double KommStFreibetragGrenze = 1460.0L;
constexpr long double KommStFreibetrag = 1095.0L;
inline bool KommStFreibetragGilt(long double betrag) { return Cent(betrag) <= 146000; }
