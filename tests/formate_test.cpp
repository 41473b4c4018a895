// The program's own formats: fixed values, whatever the computer's locale says.
#include "store/Formate.h"

#include <gtest/gtest.h>

namespace {

class Formate : public testing::Test {
protected:
    void SetUp() override { vorher_ = QLocale(); }
    void TearDown() override { QLocale::setDefault(vorher_); }

private:
    QLocale vorher_;
};

TEST_F(Formate, DerSatzHatDieFestenWerte) {
    const Formateinstellungen& f = ::Formate();
    EXPECT_EQ(f.KurzesDatum, QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(f.LangesDatum, QStringLiteral("dddd, d. MMMM yyyy"));
    EXPECT_EQ(f.KurzeZeit, QStringLiteral("hh:mm"));
    EXPECT_EQ(f.LangeZeit, QStringLiteral("hh:mm:ss"));
    EXPECT_EQ(f.Tausendertrenner, u'.');
    EXPECT_EQ(f.Dezimaltrenner, u',');
    EXPECT_EQ(f.Datumstrenner, u'.');
    EXPECT_EQ(f.Zeittrenner, u':');
    EXPECT_EQ(f.Waehrungsdezimalen, 2);
    EXPECT_EQ(f.Waehrungsformat, 3);
    EXPECT_EQ(f.NegativesWaehrungsformat, 8);
    EXPECT_TRUE(f.Vormittag.isEmpty() && f.Nachmittag.isEmpty());
}

// the texts do not move with the locale of the computer (Austrian German would give
// "05.03.16", US English "3/5/16" and "PM")
TEST_F(Formate, TexteUnabhaengigVomGebietsschema) {
    for (const QLocale& l : {QLocale(QLocale::German, QLocale::Austria), QLocale(QLocale::English, QLocale::UnitedStates),
                             QLocale(QLocale::French, QLocale::France)}) {
        QLocale::setDefault(l);
        SCOPED_TRACE(l.name().toStdString());
        const QDate d(2016, 3, 5);
        EXPECT_EQ(DatumKurz(d), QStringLiteral("05.03.2016"));
        EXPECT_EQ(DatumFormatieren(d, ::Formate().LangesDatum), QStringLiteral("Samstag, 5. März 2016"));
        EXPECT_EQ(DatumFormatieren(QDate(2017, 1, 12), ::Formate().LangesDatum),
                  QStringLiteral("Donnerstag, 12. Jänner 2017"));
        EXPECT_EQ(ZeitFormatieren(QTime(19, 4, 9), ::Formate().KurzeZeit), QStringLiteral("19:04"));
        EXPECT_EQ(ZeitLang(QTime(7, 4, 9)), QStringLiteral("07:04:09"));
        EXPECT_EQ(DatumZeitText(QDateTime(d, QTime(17, 0, 1))), QStringLiteral("05.03.2016 17:00:01"));
    }
}

TEST_F(Formate, QtBekommtKeinenTausendertrenner) {
    const QLocale l = ProgrammLocale();
    EXPECT_EQ(l.toString(1234567), QStringLiteral("1234567"));
    EXPECT_EQ(l.decimalPoint(), QStringLiteral(","));
    bool ok = true;
    l.toDouble(QStringLiteral("1.234,5"), &ok);
    EXPECT_FALSE(ok);
}

}  // namespace
