// The ELDA record module: digit fields and the rounding of filed amounts, text cleaning, period
// days, the record tables against their documented positions, head, "00" and "99" records,
// file form, and the folder with its question.
#include "editions/Ausgabeparameter.h"
#include "platform/Shell.h"
#include "store/Dienstgeberdatensatz.h"
#include "store/Elda.h"
#include "store/Gleitzahl6.h"
#include "store/NeueDatei.h"
#include "store/Text1252.h"
#include "support/Arbeitsordner.h"

#include <QDir>
#include <cmath>
#include <ostream>
#include <tuple>

// readable failures
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QString T(const char* s) { return QString::fromUtf8(s); }

struct Ziffernfall {
    long double betrag;
    int dezimalen, breite;
    const char* ohne;  // ZiffernFeld
    const char* mit;   // ZiffernFeldMitVorzeichen
};

TEST(EldaZiffernFeld, BeideFormenNachTabelle) {
    const Ziffernfall faelle[] = {
        {-12.5L, 2, 7, "0001250", "-001250"},
        {-12345.67L, 2, 7, "1234567", "       "},  // no room for the sign
        {123456.78L, 2, 7, "       ", "       "},  // too many digits
        {1234.5L, 2, 7, "0123450", "0123450"},
        {0.004L, 2, 5, "00000", "00000"},
        {-0.004L, 2, 5, "00000", "00000"},          // written as zero: no sign
        {-0.5L, 2, 7, "0000050", "-000050"},
        {0, 2, 3, "000", "000"},
        {12.345L, 0, 4, "0012", "0012"},            // 0 decimals: truncated
        {7.9L, 0, 3, "007", "007"},
        {-7.9L, 0, 3, "007", "-07"},
        {-0.9L, 0, 3, "000", "000"},
        {0.125L, 2, 5, "00012", "00012"},           // an exact half cent goes to the even cent
        {0.375L, 2, 5, "00038", "00038"},
        {Gleitzahl6Runden(2.675L), 2, 5, "00267", "00267"},  // the stored value lies below the half
        {1e12L, 2, 10, "          ", "          "},  // never an exponent form
        {99999.99L, 2, 7, "9999999", "9999999"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(double(f.betrag)).arg(f.dezimalen).arg(f.breite).toStdString());
        EXPECT_EQ(ZiffernFeld(f.betrag, f.dezimalen, f.breite), QString::fromLatin1(f.ohne));
        EXPECT_EQ(ZiffernFeldMitVorzeichen(f.betrag, f.dezimalen, f.breite), QString::fromLatin1(f.mit));
    }
}

TEST(EldaZiffernFeld, VorzeichenzeichenVorDenZiffern) {
    const EldaSatzart art(QStringLiteral("Probe"), 11, {{"B", 1, 11, EldaArt::BetragMitZeichen, "", 2}});
    EldaSatz s(art);
    const std::pair<long double, const char*> faelle[] = {
        {0, " 0000000000"},
        {-15.5L, "-0000001550"},
        {12.56L, "+0000001256"},
        {0.004L, " 0000000000"},   // rounds to 0,00: blank sign
        {-0.004L, " 0000000000"},
        {99999999.99L, "+9999999999"},
    };
    for (const auto& [betrag, text] : faelle) {
        s.betrag("B", betrag);
        EXPECT_EQ(s.feldText("B"), QString::fromLatin1(text)) << double(betrag);
    }
    EXPECT_THROW(s.betrag("B", 100000000), EldaBetragZuGross);
}

TEST(EldaRunden, HalbeZurGeradenZahlAmGespeichertenWert) {
    const std::tuple<long double, int, long double> faelle[] = {
        {12.56L, 0, 13}, {12.5L, 0, 12}, {13.5L, 0, 14}, {-12.5L, 0, -12}, {-0.5L, 0, 0}, {0.5L, 0, 0},
        {0.125L, 2, 0.12L}, {0.135L, 2, 0.13L},  // 0.135 is stored a little below the half
        {0.375L, 2, 0.38L}, {-2.345L, 2, -2.35L}, {1234.565L, 2, 1234.56L},
    };
    for (const auto& [wert, dez, erwartet] : faelle) {
        // what a stored amount holds
        const long double gespeichert = Gleitzahl6Runden(wert);
        EXPECT_EQ(ZiffernFeld(EldaRunden(gespeichert, dez), 2, 10), ZiffernFeld(erwartet, 2, 10))
            << double(wert) << " " << dez;
        EXPECT_EQ(EldaRunden(gespeichert, dez) < 0, erwartet < 0) << double(wert);
    }
}

TEST(EldaRunden, GanzeCentEinesGespeichertenBetrags) {
    // the stored value decides: a half cent goes to the even cent, a value just beside it to the near one
    const std::pair<long double, std::int64_t> faelle[] = {
        {0, 0}, {0.005L, 1}, {-0.005L, -1}, {0.015L, 2}, {0.125L, 12}, {-0.125L, -12}, {0.375L, 38},
        {2.345L, 235}, {-2.345L, -235}, {1234.565L, 123456}, {0.004999L, 0}, {99999999.995L, 9999999999},
        {3e14L, 30000000000000000},
    };
    for (const auto& [wert, cent] : faelle)
        EXPECT_EQ(EldaCent(Gleitzahl6Runden(wert)), cent) << double(wert);
    EXPECT_THROW(EldaCent(1e20L), KonvertierungsFehler);
}

TEST(EldaSatz, BytesInCodepage1252) {
    // characters beyond ASCII anywhere in a record come out as their code page bytes
    const EldaSatzart art(QStringLiteral("Probe"), 60, {{"Name", 1, 60, EldaArt::Text, "", 0}});
    EldaSatz p(art);
    for (const QString& t : {QStringLiteral("ASCII allein"), T("Ölgasse 12, Straße – 15 € Müller ß"),
                             T("0123456789abcdefghijklmnopqrstuvwxyzÄ")}) {
        p.setzen("Name", t);
        EldaDatei d(60);
        d.anhaengen(p);
        EXPECT_EQ(d.bytes(), nach1252(p.text())) << t.toStdString();
    }
}

TEST(EldaText, SteuerzeichenWerdenLeerzeichen) {
    const EldaSatzart art(QStringLiteral("Probe"), 19, {{"Name", 1, 19, EldaArt::Text, "", 0}});
    EldaSatz s(art);
    s.setzen("Name", T("Haupt\r\nstraße\t5\x01") + QChar(0x85) + QChar(0x2028) + T("ä"));
    EXPECT_EQ(s.feldText("Name"), T("Haupt  straße 5   ä"));
}

TEST(EldaDatum, LetzterTagUndPeriodentage) {
    EXPECT_EQ(LetzterTagImMonat(2, 2016), 29);
    EXPECT_EQ(LetzterTagImMonat(2, 2017), 28);
    EXPECT_EQ(LetzterTagImMonat(2, 2100), 28);
    EXPECT_EQ(LetzterTagImMonat(2, 2000), 29);
    EXPECT_EQ(LetzterTagImMonat(6, 2016), 30);
    EXPECT_EQ(LetzterTagImMonat(13, 2016), 0);
    // to-month paid: the to-day, but never past the month's end
    EXPECT_EQ(PeriodenEndtag(31, 12, 12, 2016), 31);
    EXPECT_EQ(PeriodenEndtag(15, 12, 12, 2016), 15);
    EXPECT_EQ(PeriodenEndtag(31, 6, 6, 2016), 30);
    // paid only up to an earlier month: that month's last day
    EXPECT_EQ(PeriodenEndtag(15, 12, 6, 2016), 30);
    EXPECT_EQ(PeriodenEndtag(31, 12, 2, 2016), 29);
    EXPECT_EQ(PeriodenEndtag(31, 12, 2, 2017), 28);
    EXPECT_EQ(PeriodenStarttag(1, 3, 2016), 1);
    EXPECT_EQ(PeriodenStarttag(31, 2, 2016), 29);
    EXPECT_EQ(PeriodenStarttag(31, 4, 2016), 30);
}

TEST(EldaTabellen, VorlaufUndAbschlussJederDateiart) {
    for (int laenge : {1400, 450, 1100, 1300}) {
        EXPECT_EQ(EldaVorlaufSatzart(laenge).pruefen(), QStringList()) << laenge;
        EXPECT_EQ(EldaAbschlussSatzart(laenge).pruefen(), QStringList()) << laenge;
        EXPECT_EQ(EldaVorlaufSatzart(laenge).felder().back().breite, laenge - 241);
    }
}

TEST(EldaTabellen, PruefungFindetLueckeUeberlappungUndLaenge) {
    const EldaSatzart kaputt(QStringLiteral("X"), 20, {
        {"A", 1, 5, EldaArt::Text, "", 0},
        {"B", 7, 5, EldaArt::Text, "", 0},      // gap at 6
        {"C", 10, 5, EldaArt::Zahl, "", 0},     // overlaps B
        {"F", 15, 2, EldaArt::Fest, "ABC", 0},  // literal longer than the field
    });
    const QString p = kaputt.pruefen().join(u'\n');
    EXPECT_TRUE(p.contains(QStringLiteral("Lücke ab Stelle 6"))) << p.toStdString();
    EXPECT_TRUE(p.contains(QStringLiteral("überlappt bis Stelle 11"))) << p.toStdString();
    EXPECT_TRUE(p.contains(QStringLiteral("Festwert passt nicht"))) << p.toStdString();
    EXPECT_TRUE(p.contains(QStringLiteral("enden bei Stelle 16 statt 20"))) << p.toStdString();
}

TEST(EldaSatz, KopfFelderUndZuGrosserBetrag) {
    const EldaKopf kopf{QStringLiteral("ED"), QStringLiteral("12345"), QString()};
    EldaSatz s = EldaAbschlussSatz(450, kopf, 3, 3);
    EXPECT_EQ(s.text().left(26), QStringLiteral("990000003ED0012345  000003"));
    EXPECT_EQ(s.text().size(), 450);
    EXPECT_EQ(s.text().mid(26), QString(424, u' '));

    const EldaKopf lang{QStringLiteral("14"), QStringLiteral("123456789"), QStringLiteral("19")};
    EldaSatz t = EldaAbschlussSatz(1100, lang, 12, 12);
    EXPECT_EQ(t.text().left(26), QStringLiteral("99000001214123456719000012"));
    // number fields keep their digits only
    EldaKopfSetzen(t, QStringLiteral("99"), 1, {QStringLiteral("ED"), QStringLiteral("DVR 12 345\r"), {}});
    EXPECT_EQ(t.text().left(20), QStringLiteral("990000001ED0012345  "));

    const EldaSatzart art(QStringLiteral("Probe"), 12, {
        {"Name", 1, 5, EldaArt::Text, "", 0},
        {"Betrag", 6, 7, EldaArt::ZiffernMitVorzeichen, "0", 2},
    });
    EldaSatz p(art);
    EXPECT_EQ(p.text(), QStringLiteral("     0000000"));
    p.setzen("Name", QStringLiteral("A\r\nBCDEFG"));
    EXPECT_EQ(p.feldText("Name"), QStringLiteral("A  BC"));
    // a letter the code page lacks takes its Latin form; a character with no place in it is
    // refused, never a "?"
    p.setzen("Name", QStringLiteral("Aćb\U0001D400"));
    EXPECT_EQ(p.feldText("Name"), QStringLiteral("AcbA "));
    EXPECT_THROW(p.setzen("Name", QStringLiteral("A") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("B")),
                 EldaZeichenFehlt);
    // a whole number in a text field: its text as QString::number gives it
    EldaSatz alsZahl(art), alsText(art);
    for (const std::int64_t zahl : {0LL, 42LL, -7LL, 12345LL, -1234LL}) {
        alsZahl.setzen("Name", zahl);
        alsText.setzen("Name", QString::number(zahl));
        EXPECT_EQ(alsZahl.feldText("Name"), alsText.feldText("Name")) << zahl;
    }
    EldaDatei d(12);
    d.anhaengen(p);
    EXPECT_EQ(d.bytes().size(), 12);
    p.betrag("Betrag", -12.5L);
    EXPECT_EQ(p.feldText("Betrag"), QStringLiteral("-001250"));
    try {
        p.betrag("Betrag", -12345.67L);
        FAIL() << "kein Fehler";
    } catch (const EldaBetragZuGross& f) {
        EXPECT_EQ(f.feldText, QStringLiteral("Betrag (Stelle 6-12, Probe)"));
    }
    EXPECT_EQ(p.feldText("Betrag"), QStringLiteral("-001250"));  // unchanged
}

// A whole number is placed whole or refused with the field named, never cut to its first digits
// (1234567 in six places once became 123456) and never stripped of its sign.
TEST(EldaSatz, ZahlDieNichtPasstWirdAbgelehnt) {
    const EldaSatzart art(QStringLiteral("Probe"), 18, {
        {"Anzahl", 1, 6, EldaArt::Zahl, "", 0},
        {"Links", 7, 6, EldaArt::ZahlLinks, "", 0},
        {"Text", 13, 6, EldaArt::Text, "", 0},
    });
    const struct {
        const char* feld;
        std::int64_t zahl;
        const char* steht;  // nullptr: refused
    } faelle[] = {
        {"Anzahl", 123456, "123456"},  {"Anzahl", 42, "000042"},   {"Anzahl", 0, "000000"},
        {"Anzahl", 1234567, nullptr},  {"Anzahl", -5, nullptr},    {"Links", 12, "120000"},
        {"Links", 1234567, nullptr},   {"Links", -1, nullptr},     {"Text", -12345, "-12345"},
        {"Text", -123456, nullptr},    {"Text", 9223372036854775807LL, nullptr},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.feld) + " " + std::to_string(f.zahl));
        EldaSatz s(art);
        s.setzen("Anzahl", 7);
        s.setzen("Links", 7);
        s.setzen("Text", 7);
        const QString vorher = s.text();
        if (f.steht) {
            s.setzen(f.feld, f.zahl);
            EXPECT_EQ(s.feldText(f.feld), QString::fromLatin1(f.steht));
            continue;
        }
        try {
            s.setzen(f.feld, f.zahl);
            ADD_FAILURE() << "kein Fehler";
        } catch (const EldaBetragZuGross& e) {
            const EldaFeld& feld = art.feld(f.feld);
            EXPECT_EQ(e.text(), QStringLiteral("Die Zahl %1 passt nicht in das Feld %2 (Stelle %3-%4, Probe).")
                                    .arg(f.zahl)
                                    .arg(QString::fromLatin1(f.feld))
                                    .arg(feld.position)
                                    .arg(feld.ende()));
            EXPECT_EQ(e.feldText, QStringLiteral("%1 (Stelle %2-%3, Probe)")
                                      .arg(QString::fromLatin1(f.feld))
                                      .arg(feld.position)
                                      .arg(feld.ende()));
        }
        EXPECT_EQ(s.text(), vorher);  // the record keeps what it held
    }
}

class EldaDateien : public Arbeitsordner {
protected:
    void SetUp() override {
        Arbeitsordner::SetUp();
        Dienstgeberangaben = DienstgeberTexte{};
        Dienstgeberangaben.Name = T("Muster Bau GmbH");
        Dienstgeberangaben.Plz = T("1010");
        Dienstgeberangaben.Ort = T("Wien");
        Dienstgeberangaben.Strasse = T("Ring 1");
        Dienstgeberangaben.Telefon1 = T("01/5551234");
        Dienstgeberangaben.Bank = T("12345");
        Dienstgeberangaben.VersTraegerCode = T("11");
        shellSetzen(&shellDouble);
    }
    void TearDown() override {
        shellSetzen(nullptr);
        Dienstgeberangaben = DienstgeberTexte{};
        Arbeitsordner::TearDown();
    }
    ShellAufzeichnung shellDouble;
};

// One sender from the employer record: each of its texts where every ELDA file takes it from.
TEST_F(EldaDateien, AbsenderAusDemDienstgebersatz) {
    DienstgeberTexte dg;
    dg.Anrede = T("Firma");
    dg.Name = T("Muster Bau GmbH");
    dg.Strasse = T("Ring 1");
    dg.Land = T("A");
    dg.Plz = T("1010");
    dg.Ort = T("Wien");
    dg.Telefon1 = T("01/5551234");
    dg.Telefon2 = T(" lohn@muster.at ");
    dg.Telefon3 = T("987654");
    dg.Fax1 = T("123/4561");
    dg.Notiz = T("07");
    dg.Bank = T("12345");
    dg.VersTraegerCode = T("11");
    const EldaAbsender a = EldaAbsenderAus(dg);
    EXPECT_EQ(a.kopf.kennung, Parameter().EldaKennung);
    for (const auto& [wert, erwartet] : {std::pair{a.kopf.dvr, dg.Bank}, {a.kopf.traeger, dg.VersTraegerCode},
                                         {a.beitragskonto, dg.Telefon3}, {a.name, dg.Name}, {a.titel, dg.Anrede},
                                         {a.strasse, dg.Strasse}, {a.staat, dg.Land}, {a.plz, dg.Plz},
                                         {a.ort, dg.Ort}, {a.telefon, dg.Telefon1}, {a.mail, dg.Telefon2},
                                         {a.faNr, dg.Notiz}, {a.steuernummer, dg.Fax1}})
        EXPECT_EQ(wert, erwartet);
    // the opening record's values: the clock's date and time, the mail without blanks
    const EldaVorlauf v = EldaVorlaufDes(a, true, T("MB"), T("02"));
    EXPECT_EQ(std::tuple(v.testdaten, v.dateiart, v.kennziffer, v.datum, v.zeit, v.name, v.plz, v.ort, v.strasse,
                         v.telefon, v.mail),
              std::tuple(true, T("MB"), T("02"), T("05032016"), T("070409"), dg.Name, dg.Plz, dg.Ort, dg.Strasse,
                         dg.Telefon1, T("lohn@muster.at")));
}

TEST_F(EldaDateien, VorlaufsatzNachStellen) {
    const EldaAbsender a = EldaAbsenderAus(Dienstgeberangaben);
    const EldaSatz s = EldaVorlaufSatz(450, a.kopf, EldaVorlaufDes(a, true, QStringLiteral("BG"), QStringLiteral("09")));
    const QString t = s.text();
    ASSERT_EQ(t.size(), 450);
    auto stelle = [&](int von, int bis) { return t.mid(von - 1, bis - von + 1); };
    EXPECT_EQ(stelle(1, 20), QStringLiteral("000000001ED001234511"));
    EXPECT_EQ(stelle(21, 24), QStringLiteral("TMBG"));
    EXPECT_EQ(stelle(25, 30), QString(6, u' '));
    EXPECT_EQ(stelle(31, 44), QStringLiteral("05032016070409"));
    EXPECT_EQ(stelle(45, 89), T("Muster Bau GmbH").leftJustified(45));
    EXPECT_EQ(stelle(90, 92), QStringLiteral("A  "));
    EXPECT_EQ(stelle(93, 99), QStringLiteral("1010   "));
    EXPECT_EQ(stelle(100, 119), T("Wien").leftJustified(20));
    EXPECT_EQ(stelle(120, 149), T("Ring 1").leftJustified(30));
    EXPECT_EQ(stelle(150, 151), QStringLiteral("09"));
    EXPECT_EQ(stelle(152, 171), T("01/5551234").leftJustified(20));
    EXPECT_EQ(stelle(172, 241), QStringLiteral("1").leftJustified(70));
    EXPECT_EQ(stelle(242, 450), QString(209, u' '));

    ParameterSetzen(Ausgabe2015);
    const EldaAbsender alterAbsender = EldaAbsenderAus(Dienstgeberangaben);
    const EldaSatz alt = EldaVorlaufSatz(1100, alterAbsender.kopf,
                                         EldaVorlaufDes(alterAbsender, false, QStringLiteral("LF"), QStringLiteral("15")));
    ParameterSetzen(Ausgabe2016);
    EXPECT_EQ(alt.text().mid(9, 2), QStringLiteral("14"));
    EXPECT_EQ(alt.text().mid(20, 4), QStringLiteral("DMLF"));
}

TEST_F(EldaDateien, VorlaufUndSchlussDerHeutigenDateien) {
    // the frame of today's files: E.2 opening (file number, version, no software id and no
    // answer-file version) and E.3 closing (count with both records, serial number in zeros,
    // the sender's mail), each as long as the file's longest record
    Dienstgeberangaben.Telefon2 = T(" lohn@muster.at ");
    const EldaAbsender a = EldaAbsenderAus(Dienstgeberangaben);
    const EldaVorlauf v = EldaVorlaufDes(a, false, QStringLiteral("MB"), QStringLiteral("02"));
    const QString t = EldaBestandVorlaufSatz(326, a.kopf, v).text();
    ASSERT_EQ(t.size(), 326);
    auto stelle = [&](int von, int bis) { return t.mid(von - 1, bis - von + 1); };
    EXPECT_EQ(stelle(1, 44), QStringLiteral("000000001ED001234511DMMB00000105032016070409"));
    EXPECT_EQ(stelle(45, 89), T("Muster Bau GmbH").leftJustified(45));
    EXPECT_EQ(stelle(90, 92), QStringLiteral("A  "));
    EXPECT_EQ(stelle(150, 151), QStringLiteral("02"));
    EXPECT_EQ(stelle(152, 171), T("01/5551234").leftJustified(20));
    EXPECT_EQ(stelle(172, 326), QString(155, u' '));

    const QString z = EldaBestandSchlussSatz(326, a.kopf, 8, v.mail).text();
    EXPECT_EQ(z, (T("990000008ED001234511000008000000") + T("lohn@muster.at")).leftJustified(326));
    EXPECT_EQ(EldaBestandVorlaufSatzart(772).pruefen(), QStringList());
    EXPECT_EQ(EldaBestandSchlussSatzart(3500).pruefen(), QStringList());
}

TEST_F(EldaDateien, DateiformUndAtomaresSchreiben) {
    EldaDatei d(450);
    const EldaKopf kopf = EldaAbsenderAus(Dienstgeberangaben).kopf;
    d.anhaengen(EldaVorlaufSatz(450, kopf, EldaVorlaufDes(EldaAbsenderAus(Dienstgeberangaben), false, "BG", "09")));
    d.anhaengen(EldaAbschlussSatz(450, kopf, 2, 2));
    EXPECT_THROW(d.anhaengen(EldaAbschlussSatz(1100, kopf, 3, 3)), std::logic_error);
    const QByteArray b = d.bytes();
    EXPECT_EQ(b.size(), 2 * 450 + 2);
    EXPECT_EQ(b.mid(450, 2), QByteArray("\r\n"));
    EXPECT_NE(b.right(1), QByteArray("\n"));

    const QString ordner = EldaOrdnerBereitstellen();
    EXPECT_EQ(ordner, QStringLiteral("ELDA"));
    const QString ziel = EldaZielPruefen(ordner, QStringLiteral("X.BG"));
    EXPECT_EQ(ziel, QStringLiteral("ELDA/X.BG"));
    EldaDateiSchreiben(ziel, b);
    EXPECT_EQ(lesen(QStringLiteral("ELDA/X.BG")), b);
    EXPECT_EQ(QDir(pfad("ELDA")).entryList(QDir::Files), QStringList{QStringLiteral("X.BG")});
    // an existing file is found without regard to case and replaced
    EXPECT_EQ(EldaZielPruefen(ordner, QStringLiteral("x.bg")), QStringLiteral("ELDA/X.BG"));
}

// Written as the records come: the same bytes as the file held whole, past the portions it passes
// on; what the filling raises half way leaves the previous file and no temporary one.
TEST_F(EldaDateien, DateiAlsStromWieGanzeDatei) {
    const EldaKopf kopf = EldaAbsenderAus(Dienstgeberangaben).kopf;
    const auto fuellen = [&](EldaDatei& d, int saetze) {
        d.anhaengen(EldaVorlaufSatz(1100, kopf, EldaVorlaufDes(EldaAbsenderAus(Dienstgeberangaben), false, "LF", "15")));
        for (int i = 2; i < saetze; ++i) d.anhaengen(EldaAbschlussSatz(1100, kopf, i, i));
        d.anhaengen(EldaAbschlussSatz(1100, kopf, saetze, saetze));
    };
    const int saetze = 3000;  // 3.3 MB: several portions
    EldaDatei ganz(1100);
    fuellen(ganz, saetze);
    const QString ziel = EldaZielPruefen(EldaOrdnerBereitstellen(), QStringLiteral("X.LF"));
    EldaDatei strom(1100);
    EldaDateiSchreiben(ziel, strom, [&] { fuellen(strom, saetze); });
    EXPECT_EQ(lesen(QStringLiteral("ELDA/X.LF")), ganz.bytes());

    EldaDatei abbruch(1100);
    EXPECT_THROW(EldaDateiSchreiben(ziel, abbruch,
                                    [&] {
                                        fuellen(abbruch, saetze);
                                        abbruch.anhaengen(EldaAbschlussSatz(450, kopf, 1, 1));  // wrong length
                                    }),
                 std::logic_error);
    EXPECT_EQ(lesen(QStringLiteral("ELDA/X.LF")), ganz.bytes());
    EXPECT_EQ(QDir(pfad("ELDA")).entryList(QDir::Files), QStringList{QStringLiteral("X.LF")});
}

TEST_F(EldaDateien, NichtBeschreibbaresZielWirdGemeldet) {
    ASSERT_TRUE(QDir().mkpath(QStringLiteral("ELDA/Y.LF")));  // a folder where the file should go
    dlg.nachricht(EldaNichtSchreibbarMeldung(QStringLiteral("ELDA\\Y.LF")));
    EXPECT_TRUE(EldaZielPruefen(EldaOrdnerBereitstellen(), QStringLiteral("Y.LF")).isEmpty());
}

TEST_F(EldaDateien, OrdnerAlsDateiWirdGemeldet) {
    schreiben(QStringLiteral("elda"), "x");
    dlg.nachricht(EldaNichtSchreibbarMeldung(QStringLiteral("elda")));
    EXPECT_TRUE(EldaOrdnerBereitstellen().isEmpty());
}

TEST_F(EldaDateien, OrdnerFrageOeffnetUeberDieShell) {
    ASSERT_FALSE(EldaOrdnerBereitstellen().isEmpty());
    dlg.frage(QStringLiteral("Ordner?"), false);
    EldaOrdnerFragen(QStringLiteral("Ordner?"));
    EXPECT_TRUE(shellDouble.aufrufe.isEmpty());

    dlg.frage(QStringLiteral("Ordner?"), true);
    EldaOrdnerFragen(QStringLiteral("Ordner?"));
    ASSERT_EQ(shellDouble.aufrufe.size(), 1);
    EXPECT_EQ(shellDouble.aufrufe[0].art, ShellAufzeichnung::Art::Starten);
    EXPECT_EQ(shellDouble.aufrufe[0].ziel, QStringLiteral("explorer.exe"));
    EXPECT_EQ(shellDouble.aufrufe[0].argumente, QStringList{QDir::currentPath() + QStringLiteral("/ELDA")});

    // a path longer than 79 characters is only shown
    const QString tief = QStringLiteral("ein_recht_langer_ordnername_fuer_den_test/und_noch_einer_dazu_bis_es_reicht");
    ASSERT_TRUE(QDir().mkpath(tief + QStringLiteral("/ELDA")));
    const QString vorher = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(tief));
    dlg.frage(QStringLiteral("Ordner?"), true)
        .nachricht(QStringLiteral("Der Verzeichnis-Pfad ist zu lang, öffnen Sie das Verzeichnis manuell: ")
                   + QDir::currentPath() + QStringLiteral("/ELDA"));
    EldaOrdnerFragen(QStringLiteral("Ordner?"));
    QDir::setCurrent(vorher);
    EXPECT_EQ(shellDouble.aufrufe.size(), 1);
}

// The annual statements go in place as a pair. Stopped after any step (an error, a kill, a power
// loss), the folder holds the old pair, the new pair, or no pair, at most with a lone ".LF" --
// never a ".BG" beside an ".LF" of another run. The next run of that name puts its own pair in
// place; every other file of the folder, a lone ".LF" of another name too, stays.
TEST_F(EldaDateien, PaarWirdNieAusZweiLaeufenGemischt) {
    struct Gestoppt {};
    const QString bgName = QStringLiteral("ELDA/X.BG"), lfName = QStringLiteral("ELDA/X.LF");
    const auto stand = [&] {
        QString s;
        for (const QString& n : {bgName, lfName}) s += (existiert(n) ? QString::fromLatin1(lesen(n)) : QStringLiteral("-")) + u' ';
        return s.trimmed();
    };
    const auto lauf = [&](bool mitLF, int stoppNach) {
        const QString ordner = EldaOrdnerBereitstellen();
        const EldaNeueDatei bg{EldaZielPruefen(ordner, QStringLiteral("X.BG")), "neuBG"};
        const EldaNeueDatei lf{mitLF ? EldaZielPruefen(ordner, QStringLiteral("X.LF")) : QString(), "neuLF"};
        try {
            EldaPaarAbschliessen(bg, mitLF ? &lf : nullptr, [&](int k) {
                if (k == stoppNach) throw Gestoppt{};
            });
        } catch (const Gestoppt&) {
        }
    };
    struct Fall {
        bool mitLF;
        int stoppNach;
        const char* danach;  // ".BG .LF", "-" for a missing file
    } faelle[] = {
        {true, 1, "altBG altLF"}, {true, 2, "- altLF"}, {true, 3, "- neuLF"}, {true, 4, "neuBG neuLF"},
        {false, 1, "altBG altLF"}, {false, 2, "- altLF"}, {false, 3, "- -"}, {false, 4, "neuBG -"},
    };
    for (const Fall& f : faelle) {
        const std::string was = std::string(f.mitLF ? "mit" : "ohne") + " .LF, Halt nach " + std::to_string(f.stoppNach);
        ASSERT_TRUE(QDir(pfad("ELDA")).removeRecursively() || !existiert("ELDA"));
        ASSERT_TRUE(QDir().mkdir("ELDA"));
        schreiben(bgName, "altBG");
        schreiben(lfName, "altLF");
        // other files: a whole pair, a ".BG" filed alone, and a lone ".LF" (a stop, or the user's)
        schreiben("ELDA/Z.BG", "z");
        schreiben("ELDA/z.lf", "z");
        schreiben("ELDA/W.BG", "w");
        schreiben("ELDA/Y.LF", "y");

        lauf(f.mitLF, f.stoppNach);
        EXPECT_EQ(stand(), QString::fromLatin1(f.danach)) << was;

        // the next run puts its pair in place over what was left
        lauf(f.mitLF, 0);
        EXPECT_EQ(stand(), f.mitLF ? QStringLiteral("neuBG neuLF") : QStringLiteral("neuBG -")) << was;
        QStringList erwartet{"W.BG", "X.BG", "Y.LF", "Z.BG", "z.lf"};
        if (f.mitLF) erwartet.insert(2, "X.LF");
        EXPECT_EQ(QDir(pfad("ELDA")).entryList(QDir::Files | QDir::Hidden, QDir::Name), erwartet) << was;
    }
}

}  // namespace
