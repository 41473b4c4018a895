#include "store/Gleitzahl6.h"

#include "platform/Fehler.h"

#include <cmath>
#include <cstring>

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

    // |wert| = m * 2^exp2 with m in [0.5, 1); the leading one and 39 fraction bits are m * 2^40,
    // rounded to the nearest, a tie away from zero (both steps exact in extended precision)
    int exp2 = 0;
    const long double m = std::frexp(std::fabs(wert), &exp2);
    auto r = static_cast<std::uint64_t>(std::round(std::ldexp(m, Bruchbits + 1)));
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
    if (std::signbit(wert))
        b[5] |= 0x80;
    return b;
}

long double Gleitzahl6Lesen(const std::uint8_t* b) {
    if (b[0] == 0)
        return 0.0L;
    // the leading one and the 39 fraction bits, least significant byte first
    std::uint64_t mantisse = std::uint64_t(b[5] & 0x7F) | (std::uint64_t(1) << 7);
    for (int i = 4; i >= 1; --i)
        mantisse = (mantisse << 8) | b[i];
    const long double betrag = std::ldexp(static_cast<long double>(mantisse), int(b[0]) - Bias - Bruchbits);
    return (b[5] & 0x80) ? -betrag : betrag;
}

long double Gleitzahl6Dekodieren(const Gleitzahl6Bytes& b) { return Gleitzahl6Lesen(b.data()); }

void Gleitzahl6Schreiben(std::uint8_t* sechsBytes, long double wert) {
    const Gleitzahl6Bytes b = Gleitzahl6Kodieren(wert); // throws before anything is written
    for (int i = 0; i < 6; ++i)
        sechsBytes[i] = b[i];
}

// Sums are rounded once per addition (~170 ms of the company totals sheet at 5,000 employees):
// a normal value that stays in the stored range is rounded on its own x87 mantissa, as storing
// rounds it (40 significant bits, a tie away from zero); everything else goes the long way.
long double Gleitzahl6Runden(long double wert) {
    if (wert == 0)
        return 0.0L;  // stored without its sign
    constexpr int weg = 64 - 1 - Bruchbits;
    std::uint64_t mant;
    std::uint16_t vorzeichenExponent;
    std::memcpy(&mant, &wert, 8);
    std::memcpy(&vorzeichenExponent, reinterpret_cast<const char*>(&wert) + 8, 2);
    const int biasExp = vorzeichenExponent & 0x7FFF;
    if (biasExp != 0 && biasExp != 0x7FFF && (mant >> 63)) {
        std::uint64_t r = mant >> weg;
        if ((mant & ((std::uint64_t(1) << weg) - 1)) >= (std::uint64_t(1) << (weg - 1)))
            ++r;
        int uebertrag = 0;
        if (r >> (Bruchbits + 1)) {
            r >>= 1;
            uebertrag = 1;
        }
        const int e = biasExp + uebertrag - 16383 + Bias;  // the stored exponent byte
        if (e > 0 && e <= 255) {
            const std::uint64_t m = r << weg;
            const std::uint16_t ve = std::uint16_t((vorzeichenExponent & 0x8000) | (biasExp + uebertrag));
            unsigned char roh[sizeof(long double)] = {};
            std::memcpy(roh, &m, 8);
            std::memcpy(roh + 8, &ve, 2);
            long double ergebnis;
            std::memcpy(&ergebnis, roh, sizeof ergebnis);
            return ergebnis;
        }
    }
    return Gleitzahl6Dekodieren(Gleitzahl6Kodieren(wert));
}
