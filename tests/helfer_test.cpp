// Portions made by the kept helpers and handed on in order.
#include "platform/Helfer.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <thread>

namespace {

struct Platz {
    int portion = -1;
    std::vector<int> werte;
};

class PortionenTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { HelferAnzahlSetzen(GetParam()); }
    void TearDown() override { HelferAnzahlSetzen(-1); }
};

TEST_P(PortionenTest, InReiheMitFestenPlaetzen) {
    std::vector<int> reihe;
    std::set<const Platz*> plaetze;
    PortionenInReihe<Platz>(
        50,
        [](int j, Platz& p) {
            // uneven work, so that portions finish out of order
            if (j % 7 == 0)
                std::this_thread::sleep_for(std::chrono::microseconds(300));
            p.portion = j;
            p.werte.assign(std::size_t(j % 5 + 1), j);
        },
        [&](int j, Platz& p) {
            EXPECT_EQ(p.portion, j);
            EXPECT_EQ(p.werte, std::vector<int>(std::size_t(j % 5 + 1), j));
            reihe.push_back(j);
            plaetze.insert(&p);
        });
    std::vector<int> erwartet(50);
    for (int j = 0; j < 50; ++j)
        erwartet[std::size_t(j)] = j;
    EXPECT_EQ(reihe, erwartet);
    EXPECT_LE(int(plaetze.size()), 2 * GetParam() + 1);
}

TEST_P(PortionenTest, FehlerHaeltAnUndKommtHierAn) {
    // a portion that cannot be made: nothing from it on goes out, the error arrives here
    std::vector<int> reihe;
    EXPECT_THROW(PortionenInReihe<Platz>(
                     40,
                     [](int j, Platz&) {
                         if (j == 17)
                             throw std::runtime_error("Portion 17");
                     },
                     [&](int j, Platz&) { reihe.push_back(j); }),
                 std::runtime_error);
    for (std::size_t i = 0; i < reihe.size(); ++i)
        EXPECT_EQ(reihe[i], int(i));
    EXPECT_LE(reihe.size(), 17u);

    // one that cannot go out: the same
    reihe.clear();
    EXPECT_THROW(PortionenInReihe<Platz>(
                     40, [](int, Platz&) {},
                     [&](int j, Platz&) {
                         if (j == 5)
                             throw std::runtime_error("Ausgabe 5");
                         reihe.push_back(j);
                     }),
                 std::runtime_error);
    EXPECT_EQ(reihe, (std::vector<int>{0, 1, 2, 3, 4}));
}

INSTANTIATE_TEST_SUITE_P(Helfer, PortionenTest, ::testing::Values(0, 3));

} // namespace
