#pragma once
// The 6-byte real of all stored money, hours and rates.
// Byte 0: exponent biased by 129 (0 = zero); bytes 1..5: 39-bit fraction, least significant
// byte first, sign in the top bit of byte 5. Rounded to 39 fraction bits on store, ties away
// from zero; magnitudes below 2^-128 store as 0; 2^127 and more raise the conversion error.
#include <array>
#include <bit>
#include <cfloat>
#include <cstdint>
#include <cstring>

static_assert(LDBL_MANT_DIG == 64, "amounts need 80-bit extended precision");
static_assert(std::endian::native == std::endian::little, "stored amounts are read in place");

using Gleitzahl6Bytes = std::array<std::uint8_t, 6>;

long double Gleitzahl6Lesen(const std::uint8_t* sechsBytes);  // inline below
// throws KonvertierungsFehler when the value cannot be stored (too large, NaN, infinite)
void Gleitzahl6Schreiben(std::uint8_t* sechsBytes, long double wert);

Gleitzahl6Bytes Gleitzahl6Kodieren(long double wert);
long double Gleitzahl6Dekodieren(const Gleitzahl6Bytes& b);
// the value as it is after storing and reading back (the rounding of a stored value); inline below
long double Gleitzahl6Runden(long double wert);
// Gleitzahl6Runden for the values its short way does not take (zero, denormals, out of range)
long double Gleitzahl6RundenLang(long double wert);

// the extended value of a 64-bit mantissa (leading one included) and its sign and biased exponent
inline long double ErweitertAusTeilen(std::uint64_t mantisse, std::uint16_t vorzeichenExponent) {
    unsigned char roh[sizeof(long double)] = {};
    std::memcpy(roh, &mantisse, 8);
    std::memcpy(roh + 8, &vorzeichenExponent, 2);
    long double wert;
    std::memcpy(&wert, roh, sizeof wert);
    return wert;
}

// 2^(e - 168) for each exponent byte e: a stored amount is its 40-bit mantissa (the leading one
// and 39 fraction bits) times this
inline constexpr std::array<long double, 256> Gleitzahl6Potenzen = [] {
    std::array<long double, 256> p{};
    long double v = 1.0L;
    for (int i = 0; i < 168; ++i) v /= 2;
    for (long double& x : p) {
        x = v;
        v *= 2;
    }
    return p;
}();

// the 40-bit mantissa of a stored amount that is not 0: the leading one and the 39 fraction bits
inline std::uint64_t Gleitzahl6Mantisse(const std::uint8_t* b) {
    std::uint32_t unten;
    std::memcpy(&unten, b + 1, 4);  // little-endian, as the bytes are stored
    return (std::uint64_t(1) << 39) | (std::uint64_t(b[5] & 0x7F) << 32) | unten;
}

// Readers decode millions of these: the mantissa as an integer times a power of two, both exact,
// so the processor converts and multiplies values it loads as they are.
inline long double Gleitzahl6Lesen(const std::uint8_t* b) {
    if (b[0] == 0)
        return 0.0L;
    const long double betrag = static_cast<long double>(std::int64_t(Gleitzahl6Mantisse(b))) * Gleitzahl6Potenzen[b[0]];
    return (b[5] & 0x80) ? -betrag : betrag;
}

// Sums are rounded this way once per addition: a normal value whose rounded magnitude stays in
// the stored range is rounded on its own mantissa, with the same rounding as storing it (40
// significant bits, a tie away from zero); everything else goes the long way.
inline long double Gleitzahl6Runden(long double wert) {
    // zero, the most common sum of all, is stored without its sign
    if (wert == 0)
        return 0.0L;
    constexpr int Bruchbits = 39;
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
        // the stored exponent byte of the rounded value (bias 129)
        const int e = biasExp + uebertrag - 16383 + 129;
        if (e > 0 && e <= 255)
            return ErweitertAusTeilen(r << weg, std::uint16_t((vorzeichenExponent & 0x8000) | (biasExp + uebertrag)));
    }
    return Gleitzahl6RundenLang(wert);
}
