#include "editions/Ausgabeparameter.h"
#include "payroll/Lohnsteuer.h"
#include "platform/Fehler.h"
#include "store/Gleitzahl6.h"
#include "store/Zahlen.h"
#include "support/Ausgabename.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>

namespace {

struct Fall {
    const Ausgabeparameter* ausgabe;
    long double basis;     // monthly tax base
    bool alleinverdiener;  // sole earner or single parent
    int kinder;
    const char* angezeigt; // the monthly tax as the calculation writes it into its field
    std::optional<long double> genau = std::nullopt; // where the exact value is known
};

void PrintTo(const Fall& f, std::ostream* os) {
    *os << f.ausgabe->ABRECHNUNGSjAHRconst << " Basis " << double(f.basis)
        << (f.alleinverdiener ? " AVAB" : "") << " Kinder " << f.kinder;
}

class Lohnsteuertarif : public ::testing::TestWithParam<Fall> {
protected:
    void TearDown() override { ParameterSetzen(Ausgabe2016); }
};

TEST_P(Lohnsteuertarif, Monatssteuer) {
    const Fall& f = GetParam();
    ParameterSetzen(*f.ausgabe);
    const long double lst = LohnsteuerBerechnen(f.alleinverdiener, f.basis, f.kinder);
    EXPECT_EQ(BetragText(lst), QString::fromUtf8(f.angezeigt));
    EXPECT_GE(lst, 0.0L);
    EXPECT_EQ(lst, Gleitzahl6Runden(lst)) << "the result is a stored value";
    if (f.genau) {
        EXPECT_EQ(lst, *f.genau);
    }
}

const Ausgabeparameter* const A16 = &Ausgabe2016;
const Ausgabeparameter* const A15 = &Ausgabe2015;

INSTANTIATE_TEST_SUITE_P(
    BeideAusgaben, Lohnsteuertarif,
    ::testing::Values(
        // J = 11808: 202 annual tax, the credit of 400 leaves nothing
        Fall{A16, 1000.00L, false, 0, "0,00", 0.0L},
        Fall{A15, 1000.00L, false, 0, "0,00", 0.0L},
        // J = 11000 exactly: no tax in either year
        Fall{A16, 932.66L, false, 0, "0,00", 0.0L},
        Fall{A15, 932.66L, false, 0, "0,00", 0.0L},
        // J = 12000
        Fall{A16, 1016.00L, false, 0, "0,00", 0.0L},
        Fall{A15, 1016.00L, false, 0, "1,67"},
        // the credits keep the tax at 0 up to 1066.00 (2016) and 1011.43 (2015)
        Fall{A16, 1066.00L, false, 0, "0,00", 0.0L},
        Fall{A15, 1011.43L, false, 0, "0,00", 0.0L},
        // exactly half a cent in decimals (0.06 / 12); the stored intermediates fall below it
        Fall{A16, 1066.02L, false, 0, "0,00"},
        Fall{A16, 1500.00L, false, 0, "108,50", 108.5L},
        // J = 18000, the border of the first two 2016 brackets: 1750 by either formula
        Fall{A16, 1516.00L, false, 0, "112,50", 112.5L},
        Fall{A16, 2000.00L, false, 0, "281,90"},
        Fall{A15, 2000.00L, false, 0, "360,83"},
        // the flag alone: only the credit of 364
        Fall{A16, 2000.00L, true, 0, "251,57"},
        Fall{A16, 2000.00L, true, 2, "226,15"},
        Fall{A15, 2000.00L, true, 2, "305,08"},
        // 525/12 and 2 x 220/12 for five children
        Fall{A16, 2000.00L, true, 5, "171,15"},
        Fall{A15, 2000.00L, true, 5, "250,08"},
        // 2016: a monthly tax of 3.17 is smaller than the child amount
        Fall{A16, 1200.00L, true, 1, "0,00", 0.0L},
        Fall{A15, 1200.00L, true, 1, "27,66"},
        Fall{A16, 300.00L, true, 5, "0,00", 0.0L},
        // J = 35808: 659.9467
        Fall{A16, 3000.00L, false, 0, "659,95"},
        // 2015 bracket 2 with the statutory rate 15125/35000 (0.4321 would give 612,99)
        Fall{A15, 2599.00L, false, 0, "613,01"},
        // J = 60000: 2015 tax 15125 + 5110 = 20235 by either bracket (the rounded
        // constants gave 20233.5 and 1657,38 a month); 2016 18480
        Fall{A15, 5016.00L, false, 0, "1657,50", 1657.5L},
        Fall{A16, 5016.00L, false, 0, "1506,67"},
        // J = 95808: 2015 top bracket (J - 60000) x 0.5 + 20235
        Fall{A15, 8000.00L, false, 0, "3149,50", 3149.5L},
        // J = 1008000: 2016 top bracket
        Fall{A16, 84016.00L, false, 0, "40990,00", 40990.0L}),
    [](const testing::TestParamInfo<Fall>& i) {
        char name[64];
        std::snprintf(name, sizeof name, "%d_Basis%.2Lf%s_Kinder%d", Ausgabejahr(i.param.ausgabe), i.param.basis,
                      i.param.alleinverdiener ? "_AVAB" : "", i.param.kinder);
        std::string n = name;
        std::replace(n.begin(), n.end(), '.', '_');
        return n;
    });

// The credits take the tax to 0 and no further; a cent more gives a positive tax.
TEST(Lohnsteuer, NullgrenzeDerAbsetzbetraege) {
    ParameterSetzen(Ausgabe2016);
    EXPECT_EQ(LohnsteuerBerechnen(false, 1066.00L, 0), 0.0L);
    EXPECT_GT(LohnsteuerBerechnen(false, 1066.01L, 0), 0.0L);
    ParameterSetzen(Ausgabe2015);
    EXPECT_EQ(LohnsteuerBerechnen(false, 1011.43L, 0), 0.0L);
    EXPECT_GT(LohnsteuerBerechnen(false, 1011.44L, 0), 0.0L);
    ParameterSetzen(Ausgabe2016);
}

// Each bracket formula gives at its upper bound the tax the next bracket starts from.
TEST(Lohnsteuer, StufenSindStetig) {
    for (const Ausgabeparameter* a : {&Ausgabe2016, &Ausgabe2015}) {
        const auto& stufen = a->Lohnsteuertarif.Stufen;
        ASSERT_FALSE(stufen.empty());
        EXPECT_EQ(stufen.front().Untergrenze, 11000.0L);
        EXPECT_EQ(stufen.front().SteuerAnUntergrenze, 0.0L);
        for (std::size_t i = 1; i < stufen.size(); ++i) {
            const Steuerstufe& u = stufen[i - 1];
            const long double ende =
                (stufen[i].Untergrenze - u.Untergrenze) * u.SatzZaehler / u.SatzNenner + u.SteuerAnUntergrenze;
            EXPECT_EQ(ende, stufen[i].SteuerAnUntergrenze)
                << a->ABRECHNUNGSjAHRconst << " bracket " << i;
        }
    }
    EXPECT_EQ(Ausgabe2016.Lohnsteuertarif.Stufen.size(), 6u);
    EXPECT_EQ(Ausgabe2015.Lohnsteuertarif.Stufen.size(), 3u);
}

// The child count is read only for sole earners and single parents; a count that is not a
// number then ends the calculation with the conversion error.
TEST(Lohnsteuer, KinderzahlNurMitKennzeichenGelesen) {
    for (const Ausgabeparameter* a : {&Ausgabe2016, &Ausgabe2015}) {
        ParameterSetzen(*a);
        int gelesen = 0;
        const auto ungueltig = [&gelesen]() -> int {
            ++gelesen;
            throw KonvertierungsFehler::Integer(QStringLiteral("zwei"));
        };
        EXPECT_EQ(BetragText(LohnsteuerBerechnen(false, 2000.00L, ungueltig)),
                  BetragText(LohnsteuerBerechnen(false, 2000.00L, 0)));
        EXPECT_EQ(gelesen, 0);
        try {
            LohnsteuerBerechnen(true, 2000.00L, ungueltig);
            ADD_FAILURE() << "conversion error expected";
        } catch (const KonvertierungsFehler& e) {
            EXPECT_EQ(e.text(), QStringLiteral("'zwei' ist kein gültiger Integerwert"));
        }
        EXPECT_EQ(gelesen, 1);
        // no children or a negative count: nothing subtracted
        EXPECT_EQ(LohnsteuerBerechnen(true, 2000.00L, -2), LohnsteuerBerechnen(true, 2000.00L, 0));
    }
    ParameterSetzen(Ausgabe2016);
}

} // namespace
