// The pieces the report writers share.
#include "platform/Fehler.h"
#include "reports/Listenhilfen.h"
#include "store/Gleitzahl6.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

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

TEST(Nummernindex, DichtUndGestreutGleich) {
    // numbers close together take the table, far apart the hash: the same answers
    for (const std::vector<std::int32_t>& nummern :
         {std::vector<std::int32_t>{5, 3, 9, 3, -2}, std::vector<std::int32_t>{5, 3, 2000000000, 3, -2000000000}}) {
        const Listen::Nummernindex index(nummern);
        EXPECT_EQ(index[5], 0);
        EXPECT_EQ(index[3], 1);  // a number given twice keeps its first place
        EXPECT_EQ(index[nummern[2]], 2);
        EXPECT_EQ(index[nummern[4]], 4);
        EXPECT_EQ(index[4], -1);
        EXPECT_EQ(index[std::numeric_limits<std::int32_t>::max()], -1);
        EXPECT_EQ(index[std::numeric_limits<std::int32_t>::min()], -1);
    }
    EXPECT_EQ(Listen::Nummernindex(std::vector<std::int32_t>{})[0], -1);
}

TEST(Wertketten, JedeGruppeInIhrerReihenfolgeMitAllenBetraegen) {
    const int offsets[3] = {0, 6, 12};
    const auto satz = [](long double a, long double b, long double c) {
        std::array<char, 18> s{};
        Gleitzahl6Schreiben(reinterpret_cast<std::uint8_t*>(s.data()), a);
        Gleitzahl6Schreiben(reinterpret_cast<std::uint8_t*>(s.data() + 6), b);
        Gleitzahl6Schreiben(reinterpret_cast<std::uint8_t*>(s.data() + 12), c);
        return s;
    };
    Listen::Wertketten<3> k(3, 4);
    k.anhaengen(1, 7, '*', satz(1.5L, 0, -2).data(), offsets);
    k.anhaengen(0, 1, ' ', satz(0, 0, 0).data(), offsets);
    k.anhaengen(1, 8, ' ', satz(0, 13.7603L, 0).data(), offsets);
    struct Zeile {
        std::int32_t monat;
        char marke;
        long double w[3];
    };
    const auto zeilen = [&](std::int32_t platz) {
        std::vector<Zeile> v;
        k.fuerJede(platz, [&](std::int32_t monat, char marke, const long double* w) {
            v.push_back({monat, marke, {w[0], w[1], w[2]}});
        });
        return v;
    };
    const auto eins = zeilen(1);
    ASSERT_EQ(eins.size(), 2u);
    EXPECT_EQ(eins[0].monat, 7);
    EXPECT_EQ(eins[0].marke, '*');
    EXPECT_EQ(eins[0].w[0], 1.5L);
    EXPECT_EQ(eins[0].w[1], 0.0L);
    EXPECT_EQ(eins[0].w[2], -2.0L);
    EXPECT_EQ(eins[1].monat, 8);
    EXPECT_EQ(eins[1].w[1], Gleitzahl6Runden(13.7603L));
    ASSERT_EQ(zeilen(0).size(), 1u);
    EXPECT_EQ(zeilen(0)[0].w[2], 0.0L);
    EXPECT_TRUE(zeilen(2).empty());
}

}  // namespace
