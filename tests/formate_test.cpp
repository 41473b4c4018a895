// The program's own formats: fixed values, whatever the computer's locale says.
#include "platform/Fehler.h"
#include "platform/Uhr.h"
#include "store/Formate.h"

#include <gtest/gtest.h>

namespace {

class Formate : public testing::Test {
protected:
    void SetUp() override {
        vorher_ = QLocale();
        uhrSetzen(&zeit);
    }
    void TearDown() override {
        uhrSetzen(nullptr);
        QLocale::setDefault(vorher_);
    }
    FesteUhr zeit{QDateTime(QDate(2016, 3, 5), QTime(7, 4, 9))};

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
// "05.03.16" and a no-break space between thousands, US English "3/5/16" and "PM")
TEST_F(Formate, TexteUnabhaengigVomGebietsschema) {
    for (const QLocale& l : {QLocale(QLocale::German, QLocale::Austria), QLocale(QLocale::English, QLocale::UnitedStates),
                             QLocale(QLocale::French, QLocale::France)}) {
        QLocale::setDefault(l);
        SCOPED_TRACE(l.name().toStdString());
        const QDate d(2016, 3, 5);
        EXPECT_EQ(DatumKurz(d), QStringLiteral("05.03.2016"));
        EXPECT_EQ(DatumLang(d), QStringLiteral("Samstag, 5. März 2016"));
        EXPECT_EQ(DatumLang(QDate(2017, 1, 12)), QStringLiteral("Donnerstag, 12. Jänner 2017"));
        EXPECT_EQ(ZeitKurz(QTime(19, 4, 9)), QStringLiteral("19:04"));
        EXPECT_EQ(ZeitLang(QTime(7, 4, 9)), QStringLiteral("07:04:09"));
        EXPECT_EQ(DatumZeitText(QDateTime(d, QTime(17, 0, 1))), QStringLiteral("05.03.2016 17:00:01"));
        EXPECT_EQ(ZahlMitTausendern(1234567.891L, 2), QStringLiteral("1.234.567,89"));
        EXPECT_EQ(ZahlMitTausendern(-999.995L, 2), QStringLiteral("-1.000,00"));
        EXPECT_EQ(ZahlMitTausendern(123456, 0), QStringLiteral("123.456"));
        EXPECT_EQ(ZahlMitTausendern(12.5L, 2), QStringLiteral("12,50"));
        EXPECT_EQ(WaehrungText(1234.5L), QStringLiteral("1.234,50 €"));
        EXPECT_EQ(WaehrungText(-0.5L), QStringLiteral("-0,50 €"));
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

TEST_F(Formate, DatumLesen) {
    const struct {
        const char* text;
        QDate datum;  // invalid: the conversion error
    } faelle[] = {
        {"01.03.2016", QDate(2016, 3, 1)},
        {"1.3.2016", QDate(2016, 3, 1)},
        {" 29.2.2016 ", QDate(2016, 2, 29)},
        {"1.3", QDate(2016, 3, 1)},       // this year
        {"1.3.16", QDate(2016, 3, 1)},    // two digits: from 1966 to 2065
        {"1.3.66", QDate(1966, 3, 1)},
        {"1.3.65", QDate(2065, 3, 1)},
        {"29.2.2015", QDate()},
        {"32.1.2016", QDate()},
        {"1.13.2016", QDate()},
        {"0.1.2016", QDate()},
        {"1.1.0", QDate(2000, 1, 1)},
        {"1.1.0000", QDate()},
        {"2016-03-01", QDate()},
        {"1,3,2016", QDate()},
        {"1.3.2016.", QDate()},
        {"001.3.2016", QDate()},
        {"a.3.2016", QDate()},
        {"", QDate()},
    };
    for (const auto& f : faelle) {
        const QString text = QString::fromUtf8(f.text);
        if (f.datum.isValid()) {
            EXPECT_EQ(DatumLesen(text), f.datum) << f.text;
        } else {
            try {
                DatumLesen(text);
                ADD_FAILURE() << f.text << " was read";
            } catch (const KonvertierungsFehler& e) {
                EXPECT_EQ(e.text(), QStringLiteral("'%1' ist kein gültiges Datum").arg(text));
            }
        }
    }
}

}  // namespace
