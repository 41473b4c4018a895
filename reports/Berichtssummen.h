#pragma once
// Arithmetic the levy reports share: sums kept as stored 6-byte values and amounts brought to
// whole cents.
#include "platform/Fehler.h"
#include "reports/Listenhilfen.h"
#include "store/Zahlen.h"

#include <cmath>
#include <cstdint>

// a sum kept as a stored value (the list helpers' addition)
inline void SummeAddieren(long double& summe, long double wert) { Listen::addieren(summe, wert); }

// the amount in whole cents: times 100, the nearest integer with a half to the even one. An
// amount whose cents a 64-bit integer cannot hold (or no number at all) raises the conversion
// error, as the filed amounts do.
inline std::int64_t Cent(long double betrag) {
    if (!std::isfinite(betrag) || std::fabs(betrag) >= 9e16L) throw KonvertierungsFehler::Fliesskomma(BetragText(betrag));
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
