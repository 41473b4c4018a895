#include "platform/Fehler.h"
#include "store/Routinen.h"
#include "support/Arbeitsordner.h"
#include <gtest/gtest.h>

namespace {
const QString Z50 = QStringLiteral("  5       2Zulage                      10,50110   ");
}

TEST(Routinen, Filter) {
    struct Fall {
        QString(*f)(const QString&);
        const char* fname;
        QString ein, aus;
    };
    const Fall faelle[] = {
        {NurZiffern, "NurZiffern", "", "0"},
        {NurZiffern, "NurZiffern", "a1b2", "12"},
        {NurZiffern, "NurZiffern", "-5", "5"},
        {NurZiffern, "NurZiffern", QString::fromUtf16(u"1\u0663 2"), "12"},  // other digit sets do not count
        {NurZiffernOderLeer, "NurZiffernOderLeer", "abc", ""},
        {NurZiffernOderLeer, "NurZiffernOderLeer", " 0 7", "07"},
        {NurZahlzeichen, "NurZahlzeichen", "EUR 1.234,50", "1.234,50"},
        {NurZahlzeichen, "NurZahlzeichen", "abc", "0"},
        {NurZahlzeichen, "NurZahlzeichen", "-", "-"},
        {NurZahlzeichen, "NurZahlzeichen", "1.234,5-", "1.234,5-"},  // nothing normalised
        {NurZahlzeichenOderNull, "NurZahlzeichenOderNull", "-", "0"},
        {NurZahlzeichenOderNull, "NurZahlzeichenOderNull", "x,", "0"},
        {NurZahlzeichenOderNull, "NurZahlzeichenOderNull", ".", "0"},
        {NurZahlzeichenOderNull, "NurZahlzeichenOderNull", "--", "--"},
        {NurZahlzeichenOderNull, "NurZahlzeichenOderNull", "", "0"},
    };
    for (const Fall& f : faelle) EXPECT_EQ(f.f(f.ein), f.aus) << f.fname << "(" << f.ein.toStdString() << ")";
}

TEST(Routinen, TextAufLaenge) {
    struct Fall {
        QString text;
        int breite;
        bool links;
        QChar fuell;
        QString aus;
    };
    const Fall faelle[] = {
        {"12", 5, false, u'0', "00012"},
        {"Wien", 6, true, u' ', "Wien  "},
        {"123456", 4, false, u' ', "1234"},  // too long: cut at the end, right-aligned too
        {"123456", 4, true, u' ', "1234"},
        {"abc", 3, false, u'0', "abc"},
        {"", 3, true, u'*', "***"},
        {"abc", 0, false, u'0', ""},
        {"abc", -2, true, u' ', ""},
        {"", 0, true, u' ', ""},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(TextAufLaenge(f.text, f.breite, f.links, f.fuell), f.aus)
            << f.text.toStdString() << " " << f.breite << (f.links ? " links" : " rechts");
}

TEST(Routinen, LohnartZeileBauen) {
    EXPECT_EQ(LohnartZeileBauen("5", "2", "Zulage", "10,50", true, true, false), Z50);
    // every part too long is cut, the line stays 50 characters
    const QString lang = LohnartZeileBauen("1234", "123456789", QString(30, u'x'), "987654321", false, true, true);
    EXPECT_EQ(lang, "12312345678" + QString(25, u'x') + "98765432" + "011   ");
    EXPECT_EQ(LohnartZeileBauen("", "", "", "", false, false, false).size(), LohnartZeilenLaenge);
}

TEST(Routinen, LohnartZeileZerlegen) {
    struct Fall {
        QString zeile;
        QString code, anzahl, text, satz;
        bool lst, sv, db;
    };
    const Fall faelle[] = {
        {Z50, "5", "2", "Zulage", "10,50", true, true, false},
        {"", "0", "0", "0", "0", false, false, false},
        {LohnartZeileBauen("12", "3-", "Fahrt", "-", false, false, true), "12", "3", "Fahrt", "0", false, false, true},
        {LohnartZeileBauen("x", " 1,5 -", "", "2.5", true, false, false), "0", "1,5", "", "2.5", true, false, false},
        {LohnartZeileBauen("7", "-", "", ".", false, true, false), "7", "0", "", "0", false, true, false},
        // short lines leave the missing parts empty, hence "0"; flags only from 47 characters on
        {"  5", "5", "0", "", "0", false, false, false},
        {"  5       2Zula", "5", "2", "", "0", false, false, false},
        {Z50.left(46), "5", "2", "Zulage", "10,50", false, false, false},
        {Z50.left(47), "5", "2", "Zulage", "10,50", true, true, false},
        {QString(50, u' '), "0", "0", "", "0", false, false, false},
    };
    for (const Fall& f : faelle) {
        const Lohnartenzeile z = LohnartZeileZerlegen(f.zeile);
        SCOPED_TRACE("'" + f.zeile.toStdString() + "'");
        EXPECT_EQ(z.Code, f.code);
        EXPECT_EQ(z.Anzahl, f.anzahl);
        EXPECT_EQ(z.Text, f.text);
        EXPECT_EQ(z.Satz, f.satz);
        EXPECT_EQ(z.LohnsteuerPflichtig, f.lst);
        EXPECT_EQ(z.SVPflichtig, f.sv);
        EXPECT_EQ(z.DbDzKommStPflichtig, f.db);
    }
}

class RoutinenUhr : public Arbeitsordner {};

TEST_F(RoutinenUhr, StempelMitGefrorenerUhr) {
    // the fixture's clock: 5 March 2016, 07:04:09
    EXPECT_EQ(DatumTTMMJJJJ(), "05032016");
    EXPECT_EQ(DatumJJJJMMTT(), "20160305");
    EXPECT_EQ(ZeitHHMMSS(), "070409");
    EXPECT_EQ(DatumISO(), "2016-03-05");
    EXPECT_EQ(ZeitISO(), "07:04:09");
    zeit.stellen(QDateTime(QDate(987, 12, 31), QTime(23, 59, 0)));
    EXPECT_EQ(DatumJJJJMMTT(), "09871231");
    EXPECT_EQ(ZeitISO(), "23:59:00");
}

TEST(Routinen, NameAusPfad) {
    const std::pair<QString, QString> faelle[] = {
        {R"(C:\Daten\Bericht.2016.pdf)", "Bericht"},
        {"/home/lohn/daten/Bericht.2016.pdf", "Bericht"},
        {R"(C:\Daten/unter\Liste.txt)", "Liste"},
        {R"(ordner/unter\Liste.txt)", "Liste"},
        {"Bericht", "Bericht"},
        {R"(C:\Daten\)", ""},
        {"/home/lohn/", ""},
        {"", ""},
    };
    for (const auto& [pfad, name] : faelle) EXPECT_EQ(NameAusPfad(pfad), name) << pfad.toStdString();
}

TEST(Routinen, VersTraegerText) {
    const QString wgkk = QStringLiteral(" - Wiener Gebietskrankenkasse");
    const QString unbekannt = QStringLiteral(" - (kein gültiger Code gespeichert)");
    const std::pair<QString, QString> faelle[] = {
        {"11", "11" + wgkk},
        {"", "0" + unbekannt},
        {"K11", "11" + wgkk},
        {"011", "011" + wgkk},  // leading zeros stay in the text
        {"99", "99" + unbekannt},
        {"2147483647", "2147483647" + unbekannt},
        {"00000000000011", "00000000000011" + wgkk},
        {"74", QString::fromUtf16(u"74 - KFG \u2013 Kranken- und Unfallfürsorgeträger der OÖ Gemeinden")},
        {QString(49, u' ') + "45", "4 - Versicherungsanstalt des österreichischen Bergbaues"},  // only 50 characters count
    };
    for (const auto& [code, text] : faelle) EXPECT_EQ(VersTraegerText(code), text) << code.toStdString();

    try {
        VersTraegerText("VT 2147483648");
        FAIL() << "kein Fehler";
    } catch (const KonvertierungsFehler& e) {
        EXPECT_EQ(e.text(), QStringLiteral("'2147483648' ist kein gültiger Integerwert"));
    }
}
