// The program's own formats: fixed values, whatever the computer's locale says.
#include "store/Formate.h"

#include <gtest/gtest.h>

namespace {

// Each test can change the process-wide default locale through QLocale::setDefault, so the fixture
// saves it before the test and puts it back afterwards, keeping later tests unaffected.
class Formate : public testing::Test {
protected:
    void SetUp() override { vorher_ = QLocale(); }
    void TearDown() override { QLocale::setDefault(vorher_); }

private:
    QLocale vorher_;
};

// the texts do not move with the locale of the computer (Austrian German would give
// "05.03.16", US English "3/5/16" and "PM")
TEST_F(Formate, TexteUnabhaengigVomGebietsschema) {
    // The same fixed texts are expected under each of the three default locales.
    for (const QLocale& l : {QLocale(QLocale::German, QLocale::Austria), QLocale(QLocale::English, QLocale::UnitedStates),
                             QLocale(QLocale::French, QLocale::France)}) {
        QLocale::setDefault(l);
        SCOPED_TRACE(l.name().toStdString());
        const QDate d(2016, 3, 5);
        EXPECT_EQ(DatumKurz(d), QStringLiteral("05.03.2016"));
        // Years below 1000 are padded to four digits, so 987 gives "0987".
        EXPECT_EQ(DatumKurz(QDate(987, 12, 31)), QStringLiteral("31.12.0987"));
        EXPECT_EQ(ZeitLang(QTime(7, 4, 9)), QStringLiteral("07:04:09"));
        EXPECT_EQ(DatumZeitText(QDateTime(d, QTime(17, 0, 1))), QStringLiteral("05.03.2016 17:00:01"));
        // Invalid dates and times give an empty text.
        EXPECT_TRUE(DatumKurz(QDate()).isEmpty());
        EXPECT_TRUE(ZeitLang(QTime()).isEmpty());
    }
}

TEST_F(Formate, QtBekommtKeinenTausendertrenner) {
    const QLocale l = ProgrammLocale();
    // ProgrammLocale prints 1234567 without a group separator, uses a comma as decimal point and
    // rejects grouped input such as "1.234,5".
    EXPECT_EQ(l.toString(1234567), QStringLiteral("1234567"));
    EXPECT_EQ(l.decimalPoint(), QStringLiteral(","));
    bool ok = true;
    l.toDouble(QStringLiteral("1.234,5"), &ok);
    EXPECT_FALSE(ok);
}

TEST_F(Formate, BetragMitTausenderpunkten) {
    const struct {
        long double wert;
        const char* text;
    } faelle[] = {
        {1001334337.81L, "1.001.334.337,81"}, {1234.5L, "1.234,50"}, {999.99L, "999,99"},
        {100000, "100.000,00"}, {-1234567.891L, "-1.234.567,89"}, {-12, "-12,00"}, {0, "0,00"},
    };
    // Dots group by three and two decimals follow a comma; -1234567.891 is rounded to
    // "-1.234.567,89".
    for (const auto& f : faelle) EXPECT_EQ(BetragMitTausenderpunkten(f.wert), QString::fromUtf8(f.text)) << f.text;
}

// the one reader of typed dates: T.M.JJJJ, one or two digits for day and month, four for the year
TEST_F(Formate, DatumLesen) {
    EXPECT_EQ(DatumLesen(QStringLiteral(" 5.3.2016 ")), QDate(2016, 3, 5));
    EXPECT_EQ(DatumLesen(QStringLiteral("29.02.2016")), QDate(2016, 2, 29));
    // Two- or five-digit years, other separators, a sign, extra dots, leading zeros beyond two
    // digits and trailing text are all rejected.
    for (const char* falsch : {"", "29.02.2015", "31.04.2016", "5.3.16", "05.03.02016", "5-3-2016", "a.3.2016",
                               "0.3.2016", "5.3.2016.", "+5.3.2016", "5.13.2016", "5..2016", ".3.2016", "5.3.",
                               "1.2.3.2016", "5.3.2016999999999", "005.3.2016", "5.3.2016 x"})
        EXPECT_FALSE(DatumLesen(QString::fromUtf8(falsch)).isValid()) << falsch;
    // t starts at -1 to show it is written; with the flag set, day 0 is accepted, while month 13
    // still fails.
    int t = -1, m = 0, j = 0;
    EXPECT_TRUE(DatumLesen(QStringLiteral("0.3.2016"), true, t, m, j));
    EXPECT_EQ(t, 0);
    EXPECT_FALSE(DatumLesen(QStringLiteral("0.13.2016"), true, t, m, j));
}

}  // namespace
