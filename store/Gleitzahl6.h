#pragma once
// The 6-byte real of all stored money, hours and rates.
// Byte 0: exponent biased by 129 (0 = zero); bytes 1..5: 39-bit fraction, least significant
// byte first, sign in the top bit of byte 5. Rounded to 39 fraction bits on store, ties away
// from zero; magnitudes below 2^-128 store as 0; 2^127 and more raise the conversion error.
#include <array>
#include <cfloat>
#include <cstdint>

static_assert(LDBL_MANT_DIG == 64, "amounts need 80-bit extended precision");

using Gleitzahl6Bytes = std::array<std::uint8_t, 6>;

long double Gleitzahl6Lesen(const std::uint8_t* sechsBytes);
// throws KonvertierungsFehler when the value cannot be stored (too large, NaN, infinite)
void Gleitzahl6Schreiben(std::uint8_t* sechsBytes, long double wert);

Gleitzahl6Bytes Gleitzahl6Kodieren(long double wert);
long double Gleitzahl6Dekodieren(const Gleitzahl6Bytes& b);
// the value as it is after storing and reading back (the rounding of a stored value)
long double Gleitzahl6Runden(long double wert);
