#include "store/Gleitzahl6.h"

#include "platform/Fehler.h"

#include <cfloat>
#include <cmath>
#include <cstring>

static_assert(LDBL_MANT_DIG == 64 && sizeof(long double) >= 10, "x87 extended precision");

namespace {

constexpr int Bias = 129;
constexpr int Bruchbits = 39;

[[noreturn]] void nichtSpeicherbar(long double wert) {
    if (std::isnan(wert))
        throw KonvertierungsFehler(QStringLiteral("Ungültige Gleitkommaoperation"));
    throw KonvertierungsFehler(QStringLiteral("Gleitkommaüberlauf"));
}

} // namespace

Gleitzahl6Bytes Gleitzahl6Kodieren(long double wert) {
    Gleitzahl6Bytes b{};
    if (!std::isfinite(wert))
        nichtSpeicherbar(wert);
    if (wert == 0.0L)
        return b; // negative zero stores as zero as well

    const bool negativ = std::signbit(wert);
    // |wert| = (mant / 2^64) * 2^exp2 with bit 63 of mant the leading one, taken from the x87
    // fields (the calculation rounds millions of values this way); denormals through frexp
    std::uint64_t mant;
    std::uint16_t vorzeichenExponent;
    std::memcpy(&mant, &wert, 8);
    std::memcpy(&vorzeichenExponent, reinterpret_cast<const char*>(&wert) + 8, 2);
    int exp2 = int(vorzeichenExponent & 0x7FFF) - 16382;
    if ((vorzeichenExponent & 0x7FFF) == 0 || !(mant >> 63)) {
        const long double m = frexpl(std::fabs(wert), &exp2);
        mant = static_cast<std::uint64_t>(ldexpl(m, 64));
    }

    // keep the leading one and 39 fraction bits; round to nearest, a tie away from zero
    constexpr int weg = 64 - 1 - Bruchbits;
    std::uint64_t r = mant >> weg;
    const std::uint64_t rest = mant & ((std::uint64_t(1) << weg) - 1);
    if (rest >= (std::uint64_t(1) << (weg - 1)))
        ++r;
    if (r >> (Bruchbits + 1)) { // carry out of the fraction: 1.111.. rounded up to 10.000..
        r >>= 1;
        ++exp2;
    }

    // the rounded value is (r / 2^39) * 2^(exp2 - 1), r in [2^39, 2^40)
    const int e = exp2 - 1 + Bias;
    // Underflow is decided on the rounded value: one that rounds up to 2^-128 is stored as
    // 2^-128; everything whose rounded magnitude stays below 2^-128 (e <= 0) stores as 0.
    if (e <= 0)
        return b;
    if (e > 255) // rounded magnitude 2^127 or more
        nichtSpeicherbar(wert);

    const std::uint64_t f = r - (std::uint64_t(1) << Bruchbits);
    b[0] = std::uint8_t(e);
    for (int i = 0; i < 5; ++i)
        b[1 + i] = std::uint8_t(f >> (8 * i));
    if (negativ)
        b[5] |= 0x80;
    return b;
}

long double Gleitzahl6Dekodieren(const Gleitzahl6Bytes& b) { return Gleitzahl6Lesen(b.data()); }

void Gleitzahl6Schreiben(std::uint8_t* sechsBytes, long double wert) {
    const Gleitzahl6Bytes b = Gleitzahl6Kodieren(wert); // throws before anything is written
    for (int i = 0; i < 6; ++i)
        sechsBytes[i] = b[i];
}

long double Gleitzahl6RundenLang(long double wert) { return Gleitzahl6Dekodieren(Gleitzahl6Kodieren(wert)); }
