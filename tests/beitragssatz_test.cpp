#include "editions/Ausgabeparameter.h"
#include "editions/Beitragssatztabelle.h"

#include <gtest/gtest.h>

namespace {

struct Fall {
    const char* gruppe;
    long double dienstgeber;
    long double dienstnehmer;
};

void Pruefen(const Beitragssatztabelle& t, const Fall& f) {
    SCOPED_TRACE(f.gruppe);
    const Beitragssatz s = t.Suchen(QString::fromUtf8(f.gruppe));
    EXPECT_EQ(s.Dienstgeber, f.dienstgeber);
    EXPECT_EQ(s.Dienstnehmer, f.dienstnehmer);
}

} // namespace

TEST(Beitragssatztabelle, JedeAusgabeHatIhreTabelle) {
    EXPECT_EQ(Ausgabe2016.Beitragssaetze, &Beitragssatztabelle2016);
    EXPECT_EQ(Ausgabe2015.Beitragssaetze, &Beitragssatztabelle2015);
    // group counts of the two years
    EXPECT_EQ(Beitragssatztabelle2016.Anzahl(), 154u);
    EXPECT_EQ(Beitragssatztabelle2015.Anzahl(), 149u);
}

TEST(Beitragssatztabelle, Saetze2016) {
    const Fall faelle[] = {
        {"A1", 20.63L, 17.12L},    // first row
        {"Z23u", 0.00L, 7.55L},    // last row
        {"A1t", 20.65L, 17.20L},   // employer and employee the right way round
        {"N14", 1.30L, 0.00L},
        {"X1e", 19.075L, 17.275L}, // three decimals, rounded only when written into the field
        {"NKand", 0.00L, 14.00L},
        {"A3z", 15.43L, 13.12L},   // apprentice group
        {"D3j", 15.43L, 13.12L},
        {"D3u", 19.33L, 17.12L},
        // unknown, lower case, empty, surrounding blanks: 0 and 0
        {"a1", 0, 0},
        {"A1 ", 0, 0},
        {"", 0, 0},
        {"-", 0, 0},
        {"XYZ", 0, 0},
    };
    for (const Fall& f : faelle) Pruefen(Beitragssatztabelle2016, f);
    EXPECT_EQ(Beitragssatztabelle2016.Zeilen().front().Gruppe, "A1");
    EXPECT_EQ(Beitragssatztabelle2016.Zeilen().back().Gruppe, "Z23u");
}

TEST(Beitragssatztabelle, Saetze2015) {
    const Fall faelle[] = {
        {"A1", 20.55L, 17.20L},    // first row, other rates than 2016
        {"Z23u", 0.00L, 7.55L},    // last row, as 2016
        {"A1t", 20.65L, 17.20L},   // same row as 2016, the right way round as well
        {"D3u", 19.38L, 17.07L},   // a 2015 rate
        {"N23u", 3.83L, 3.82L},
        {"X1p", 19.225L, 17.125L}, // unchanged row
        {"A1a", 20.65L, 17.20L},
        // the apprentice groups came in 2016
        {"A3z", 0, 0},
        {"A3x", 0, 0},
        {"D3z", 0, 0},
        {"D3x", 0, 0},
        {"D3j", 0, 0},
        {"a1", 0, 0},
        {"", 0, 0},
    };
    for (const Fall& f : faelle) Pruefen(Beitragssatztabelle2015, f);
    EXPECT_FALSE(Beitragssatztabelle2015.Enthaelt(QStringLiteral("A3z")));
    EXPECT_TRUE(Beitragssatztabelle2016.Enthaelt(QStringLiteral("A3z")));
}

TEST(Beitragssatztabelle, Tabelle2015FolgtDerReihenfolgeVon2016) {
    // the same order, the apprentice rows left out: "A3lu" follows "A1a" directly in 2015
    const auto z15 = Beitragssatztabelle2015.Zeilen();
    const auto z16 = Beitragssatztabelle2016.Zeilen();
    EXPECT_EQ(z16[1].Gruppe, "A1a");
    EXPECT_EQ(z16[2].Gruppe, "A3z");
    EXPECT_EQ(z15[1].Gruppe, "A1a");
    EXPECT_EQ(z15[2].Gruppe, "A3lu");
    int gleich = 0;
    std::size_t i = 0;
    for (const auto& z : z16) {
        if (i < z15.size() && z15[i].Gruppe == z.Gruppe) {
            if (z15[i].Dienstgeber == z.Dienstgeber && z15[i].Dienstnehmer == z.Dienstnehmer) ++gleich;
            ++i;
        }
    }
    EXPECT_EQ(i, z15.size());
    // 149 groups: 16 with other rates, 133 equal
    EXPECT_EQ(gleich, 133);
}
