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

// the texts do not move with the locale of the computer (Austrian German would give
// "05.03.16", US English "3/5/16" and "PM")
TEST_F(Formate, TexteUnabhaengigVomGebietsschema) {
    for (const QLocale& l : {QLocale(QLocale::German, QLocale::Austria), QLocale(QLocale::English, QLocale::UnitedStates),
                             QLocale(QLocale::French, QLocale::France)}) {
        QLocale::setDefault(l);
        SCOPED_TRACE(l.name().toStdString());
        const QDate d(2016, 3, 5);
        EXPECT_EQ(DatumKurz(d), QStringLiteral("05.03.2016"));
        EXPECT_EQ(DatumKurz(QDate(987, 12, 31)), QStringLiteral("31.12.0987"));
        EXPECT_EQ(ZeitLang(QTime(7, 4, 9)), QStringLiteral("07:04:09"));
        EXPECT_EQ(DatumZeitText(QDateTime(d, QTime(17, 0, 1))), QStringLiteral("05.03.2016 17:00:01"));
        EXPECT_TRUE(DatumKurz(QDate()).isEmpty());
        EXPECT_TRUE(ZeitLang(QTime()).isEmpty());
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
