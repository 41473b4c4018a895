// The pieces the report writers share.
#include "platform/Fehler.h"
#include "reports/Listenhilfen.h"
#include "store/Gleitzahl6.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// the value as storing it and reading it back gives it
long double gespeichert(long double w) { return Gleitzahl6Dekodieren(Gleitzahl6Kodieren(w)); }

TEST(SummeAlsGespeicherterWert, JedeAdditionWieGespeichertGerundet) {
    struct Fall {
        long double summe, wert;
    };
    const Fall faelle[] = {
        {1.5L, 2.25L},                 // fits the stored form: stays exact
        {0.1L, 0.2L},                  // needs rounding to 40 significant bits
        {gespeichert(0.1L), 1e6L},     // the small addend loses its low bits
        {1e-30L, -1e-30L},             // cancels to zero
        {-0.0L, 0.0L},
        {-12345.67L, 0.005L},
    };
    for (const Fall& f : faelle) {
        long double summe = f.summe;
        Listen::addieren(summe, f.wert);
        const long double erwartet = gespeichert(f.summe + f.wert);
        EXPECT_EQ(summe, erwartet) << double(f.summe) << " + " << double(f.wert);
        EXPECT_FALSE(std::signbit(summe) && summe == 0) << "a zero sum is stored without its sign";
    }
    long double summe = 0.1L;
    Listen::addieren(summe, 0.2L);
    EXPECT_NE(summe, 0.1L + 0.2L);  // rounded, not kept in extended precision

    long double gross = std::ldexp(1.0L, 126);
    EXPECT_THROW(Listen::addieren(gross, std::ldexp(1.0L, 126)), KonvertierungsFehler);
}

}  // namespace
