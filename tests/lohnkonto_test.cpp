// The wage accounts and the company totals sheet: golden work files of a fixture year in both
// editions, the year's sums against the payslips of the same records, the layout rules,
// the levy bases and DB/DZ, files in use and damaged input.
#include "editions/Ausgabeparameter.h"
#include "output/Bericht.h"
#include "platform/Fehler.h"
#include "reports/Berichtsstarter.h"
#include "reports/Betriebssummenblatt.h"
#include "reports/Druckdispatcher.h"
#include "reports/Lohnabrechnung.h"
#include "reports/Listenhilfen.h"
#include "reports/Lohnkonto.h"
#include "reports/TDruOptForm.h"
#include "store/Gleitzahl6.h"
#include "store/Satzdatei.h"
#include "store/Text1252.h"
#include "store/Zahlen.h"
#include "support/Ausgabename.h"
#include "support/Lohnkontoordner.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <cstring>
#include <map>
#include <ostream>
#include <random>
#include <vector>

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QString T(const char* s) { return QString::fromUtf8(s); }

using A = Abrechnungsdatensatz;
using P = Personaldatensatz;

const QString Strich(210, QLatin1Char('_'));
const QString Doppel(210, QLatin1Char('='));

// "1234.56" -> 123456
qint64 cents(const QString& text) {
    bool ok = false;
    const QString t = text.trimmed();
    const qint64 c = QString(t).remove(QLatin1Char('.')).toLongLong(&ok);
    EXPECT_TRUE(ok && t.size() >= 4 && t[t.size() - 3] == QLatin1Char('.')) << t.toStdString();
    return c;
}

QStringList werte(const QString& zeile) { return zeile.split(QLatin1Char(' '), Qt::SkipEmptyParts); }

class LohnkontoTest : public Lohnkontoordner {
protected:
    void TearDown() override {
        ParameterSetzen(Ausgabe2016);
        Lohnkontoordner::TearDown();
    }

    void konten(std::int32_t von, std::int32_t bis, std::int32_t jahr, std::int32_t persNr = 0, bool excel = false) {
        Berichtsoptionen o;
        o.ExportFuerExcel = excel;
        BerichtLohnkonten(QStringLiteral("FIRMA"), QStringLiteral("ABR"), von, bis, jahr, persNr, 0, o);
    }
    void blatt(std::int32_t von, std::int32_t bis, std::int32_t jahr, bool excel = false,
               const QString& db = QStringLiteral("4,5"), const QString& dz = QStringLiteral("0,42")) {
        Berichtsoptionen o;
        o.ExportFuerExcel = excel;
        o.DBedit = db;
        o.DZedit = dz;
        BerichtLohnkonten(QStringLiteral("FIRMA"), QStringLiteral("ABR"), von, bis, jahr, 0, 1, o);
    }

    // the sum lines of one account (the line before each double rule)
    QStringList summenzeilen(std::int32_t persNr) const {
        const QStringList z = zeilen();
        QStringList s;
        qsizetype i = z.indexOf(QStringLiteral("Personal Nr: %1").arg(persNr));
        EXPECT_GE(i, 0);
        for (; i >= 0 && i + 1 < z.size(); ++i) {
            if (z[i].contains(QLatin1String("LOHN / GEHALTS-KONTO"))) break;
            if (z[i + 1] == Doppel) s << z[i];
        }
        return s;
    }
    // a line of the totals sheet: its 13 values (total, months 1 to 12)
    QStringList blattzeile(const char* bezeichnung) const {
        for (const QString& z : zeilen())
            if (z.startsWith(T(bezeichnung))) return werte(z.mid(28));
        ADD_FAILURE() << bezeichnung;
        return {};
    }
};

class LohnkontoAusgabe : public LohnkontoTest, public ::testing::WithParamInterface<const Ausgabeparameter*> {
protected:
    void SetUp() override {
        LohnkontoTest::SetUp();
        ParameterSetzen(*GetParam());
        jahr = GetParam()->ABRECHNUNGSjAHRconst;
        fixtur(jahr);
    }
    std::int32_t jahr = 0;
    QString name(const char* art) const { return QStringLiteral("%1_%2.doc").arg(T(art)).arg(jahr); }
};

TEST_P(LohnkontoAusgabe, KontenGolden) {
    konten(1, 12, jahr);
    goldenVergleichen(name("lohnkonten"));
    // every account starts on a page of its own, the first without a form feed
    const QByteArray d = lesen(QStringLiteral("kalm.doc"));
    EXPECT_TRUE(d.startsWith("LOHN / GEHALTS-KONTO\r\n"));
    EXPECT_EQ(d.count("\fLOHN / GEHALTS-KONTO\r\n"), 3);
    EXPECT_EQ(d.count('\f'), 3);
}

TEST_P(LohnkontoAusgabe, BetriebssummenblattGolden) {
    blatt(1, 12, jahr);
    goldenVergleichen(name("betriebssummenblatt"));
}

// the wage accounts and the sheet of a whole year against the payslips of the same records
TEST_P(LohnkontoAusgabe, JahressummenWieDieLohnzettel) {
    struct Summen { qint64 brutto = 0, sv = 0, netto = 0, ecard = 0, auszahlung = 0; };
    std::map<int, Summen> zettel;
    Summen firma;
    for (int nr = 1; nr <= 4; ++nr) {
        for (int m = 1; m <= 12; ++m) {
            BerichtLohnabrechnung(QStringLiteral("FIRMA"), QStringLiteral("ABR"), m, m, jahr, nr, Berichtsoptionen{});
            for (const QString& z : zeilen()) {
                const QString betrag = z.right(12);
                Summen& s = zettel[nr];
                if (z.startsWith(T("Brutto gesamt:"))) s.brutto += cents(betrag);
                if (z.startsWith(T("SV-Abzüge gesamt"))) s.sv += cents(betrag);
                if (z.startsWith(T("NettoBetrag:"))) s.netto += cents(betrag);
                if (z.startsWith(T("Service-Entgelt e-Card:"))) s.ecard += cents(betrag);
                if (z.startsWith(T("Auszahlungsbetrag:"))) s.auszahlung += cents(betrag);
            }
        }
        const Summen& s = zettel[nr];
        firma.brutto += s.brutto;
        firma.sv += s.sv;
        firma.netto += s.netto;
        firma.ecard += s.ecard;
        firma.auszahlung += s.auszahlung;
    }
    EXPECT_GT(zettel[1].ecard, 0);
    const bool ohneECard = GetParam()->LohnkontoNettoOhneECard;

    konten(1, 12, jahr);
    for (int nr = 1; nr <= 4; ++nr) {
        const QStringList summen = summenzeilen(nr);
        ASSERT_EQ(summen.size(), GetParam()->LohnkontoAuszahlungstabelle ? 3 : 2) << nr;
        const QStringList t1 = werte(summen[0]);
        ASSERT_EQ(t1.size(), 23);
        const Summen& s = zettel[nr];
        EXPECT_EQ(cents(t1[4]), s.brutto) << nr;
        EXPECT_EQ(cents(t1[12]), s.sv) << nr;
        EXPECT_EQ(cents(t1[13]), s.ecard) << nr;
        EXPECT_EQ(cents(t1[22]), ohneECard ? s.netto - s.ecard : s.netto) << nr;
        if (summen.size() == 3) {
            EXPECT_EQ(cents(werte(summen[2])[4]), s.auszahlung) << nr;
        }
    }

    blatt(1, 12, jahr);
    EXPECT_EQ(cents(blattzeile("Bruttobezüge gesamt")[0]), firma.brutto);
    EXPECT_EQ(cents(blattzeile("SV-Beiträge DN gesamt")[0]), firma.sv);
    EXPECT_EQ(cents(blattzeile("Service-Entgelt eCard")[0]), firma.ecard);
    EXPECT_EQ(cents(blattzeile("Netto Auszahlungsbetrag")[0]), ohneECard ? firma.netto - firma.ecard : firma.netto);
    // the months add up to the total
    qint64 monate = 0;
    const QStringList brutto = blattzeile("Bruttobezüge gesamt");
    for (int m = 1; m <= 12; ++m) monate += cents(brutto[m]);
    EXPECT_EQ(monate, firma.brutto);
}

INSTANTIATE_TEST_SUITE_P(Ausgaben, LohnkontoAusgabe, ::testing::Values(&Ausgabe2016, &Ausgabe2015), Ausgabename);

TEST_F(LohnkontoTest, SemikolonlayoutGolden) {
    fixtur(2016);
    konten(1, 12, 2016, 0, true);
    goldenVergleichen(QStringLiteral("lohnkonten_csv.doc"));
    // every account begins with a line end, after a form feed for all but the first
    const QByteArray d = lesen(QStringLiteral("kalm.doc"));
    EXPECT_TRUE(d.startsWith("\r\nLOHN / GEHALTS-KONTO\r\n"));
    EXPECT_EQ(d.count("\f\r\nLOHN / GEHALTS-KONTO\r\n"), 3);
    blatt(1, 12, 2016, true);
    goldenVergleichen(QStringLiteral("betriebssummenblatt_csv.doc"));
    const QStringList z = zeilen();
    for (const QString& zeile : QStringList{z[5]} + z.mid(7, 36))
        EXPECT_TRUE(zeile.endsWith(QLatin1Char(';'))) << zeile.toStdString();
}

// the net without or with the e-card fee and the payout table are the editions' two differences
TEST_F(LohnkontoTest, AusgabenUnterscheidenSichInNettoUndAuszahlungstabelle) {
    personal({mitarbeiter(1, "Eva", "Test", "01.01.2016")});
    A a;
    a.setSchluessel(1, 2016, 11, 0);
    a.setZahl("NettoBetrag", 1500);
    a.setZahl("ServiceEntgelt_eCard", 10);
    abrechnungen({a});
    struct Fall { const Ausgabeparameter* p; const char* netto; bool tabelle3; };
    for (const Fall& f : {Fall{&Ausgabe2016, "1490.00", true}, Fall{&Ausgabe2015, "1500.00", false}}) {
        ParameterSetzen(*f.p);
        konten(1, 12, 2016);
        const QStringList z = zeilen();
        const qsizetype zeile = z.indexOf(QRegularExpression(QStringLiteral("11 .*")));
        ASSERT_GT(zeile, 0);
        EXPECT_EQ(werte(z[zeile]).last(), T(f.netto));
        EXPECT_EQ(werte(z[zeile])[14], T("10.00"));  // the e-card column in both
        EXPECT_EQ(werte(summenzeilen(1)[0]).last(), T(f.netto));
        EXPECT_EQ(z.contains(T("Monat Spesen    - Vor    - Exe - fw.Btr   Auszlg   ")), f.tabelle3);
        if (!f.tabelle3) {
            // the footer follows table 2 directly
            const qsizetype fuss = z.indexOf(T("*) Teilabrechnung"));
            EXPECT_EQ(z[fuss - 1], Doppel);
            EXPECT_EQ(z[fuss - 2], summenzeilen(1).last());
            EXPECT_EQ(z.count(Doppel), 2);
        }
        blatt(1, 12, 2016);
        EXPECT_EQ(blattzeile("Netto Auszahlungsbetrag")[11], T(f.netto));
        EXPECT_EQ(blattzeile("Netto Auszahlungsbetrag")[0], T(f.netto));
    }
}

TEST_F(LohnkontoTest, ZeilenDerKonten) {
    fixtur(2016);
    // the period's two forms
    konten(3, 12, 2016, 1);
    EXPECT_EQ(zeilen()[4], T("Für den Zeitraum von: 1. 3. bis 31.12.2016"));
    konten(1, 6, 2016, 1);
    QStringList z = zeilen();
    EXPECT_EQ(z[4], T("Für den Zeitraum von:  1 bis  6/2016"));
    EXPECT_EQ(z.mid(0, 10),
              (QStringList{T("LOHN / GEHALTS-KONTO"), T("Dienstgeber: Firma Muster Bau GmbH"), T("1010 Wien, Ring 1"),
                           QString(), T("Für den Zeitraum von:  1 bis  6/2016"), T("Personal Nr: 1"),
                           T("Name: Berger Anna, Wien"),
                           T("Sozialversicherungsträger: 11 - Wiener Gebietskrankenkasse"),
                           T("Versicherungs-Nr: 1231 010180 BeitragsGruppe: D1"), T("Ein-/Austrittsdatum: 01.04.2010")}));
    // months in file order, the partial payroll marked and counted; months outside the period left out
    QStringList monate;
    for (qsizetype i = 14; i < z.size() && z[i] != Strich; ++i) monate << z[i].left(3);
    EXPECT_EQ(monate, (QStringList{" 1 ", " 2 ", " 3 ", " 4 ", " 3*", " 5 ", " 6 "}));
    EXPECT_EQ(werte(summenzeilen(1)[0])[0], T("14374.02"));  // 6 x 2345.67 + 300

    // table 2: the MV base sums the unrounded bases, the contribution the cent-rounded ones;
    // months free of DB and DZ show 0 there and stay out of its sum
    konten(1, 3, 2016, 3);
    z = zeilen();
    const qsizetype t2 = z.indexOf(T("      Grundl    Beitr      §16      §16   stätte    DB DZ Tätig §3   km §26 sich. §3   §26 Z7"));
    ASSERT_GT(t2, 0);
    EXPECT_EQ(z[t2 + 2], T(" 1    900.00    13.77     0.00     0.00        2        0     0.00     0.00     0.00     0.00  "));
    EXPECT_EQ(werte(summenzeilen(3)[1]), (QStringList{"2700.00", "41.31", "0.00", "0.00", "0.00", "0.00", "0.00",
                                                       "0.00", "0.00"}));
    konten(1, 3, 2016, 1);
    const QStringList s2 = werte(summenzeilen(1)[1]);
    EXPECT_EQ(s2[0], T("7337.01"));  // 3 x 2345.67 + 300 at 1.53 % back to the base
    EXPECT_EQ(s2[1], T("112.26"));   // 35.89 + 35.89 + 35.89 + 4.59
    EXPECT_EQ(s2[4], T("7787.01"));  // gross and benefits in kind, the partial payroll included

    // a filter that matches nobody: an empty work file and no message
    schreiben(QStringLiteral("kalm.doc"), "alt");
    konten(1, 12, 2016, 77);
    EXPECT_EQ(lesen(QStringLiteral("kalm.doc")), QByteArray());
}

// an employee's values change from month to month and back, to zero and to an empty remark
// too, while another employee's records lie between them in the file
TEST_F(LohnkontoTest, WerteWechselnVonMonatZuMonatUndZurueck) {
    personal({mitarbeiter(1, "Anna", "Berger", "01.04.2010"), mitarbeiter(2, "Bernd", "Kraus", "")});
    const struct {
        long double brutto;
        std::int32_t standort;
        const char* bemerkung;
        const char* text;
    } monate[] = {{2000, 3, "erst", "2000.00"}, {0, 0, "", "0.00"}, {2000, 3, "erst", "2000.00"},
                  {2500.5L, 7, "zweit", "2500.50"}, {2500.5L, 7, "zweit", "2500.50"}};
    QList<Abrechnungsdatensatz> as;
    for (std::int32_t m = 1; m <= 5; ++m) {
        Monatsabrechnung a{1, 2016, m};
        a.brutto = monate[m - 1].brutto;
        a.standort = monate[m - 1].standort;
        a.bemerkung = monate[m - 1].bemerkung;
        as << a.satz();
        Monatsabrechnung b{2, 2016, m};
        b.brutto = 1000 + m;
        b.bemerkung = "anders";
        as << b.satz();
    }
    abrechnungen(as);
    konten(1, 5, 2016, 1);
    // the month lines of tables 1, 2 and 3 in this order
    QStringList zeilenDerMonate;
    for (const QString& z : zeilen())
        if (QRegularExpression(QStringLiteral("^ [1-5] ")).match(z).hasMatch()) zeilenDerMonate << z;
    ASSERT_EQ(zeilenDerMonate.size(), 15);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(werte(zeilenDerMonate[i])[1], T(monate[i].text));
        const QString t2 = zeilenDerMonate[5 + i];
        EXPECT_EQ(werte(t2)[5], QString::number(monate[i].standort));
        EXPECT_TRUE(t2.endsWith(QStringLiteral("  ") + T(monate[i].bemerkung))) << t2.toStdString();
        EXPECT_FALSE(t2.contains(T("anders")));
    }
    EXPECT_EQ(werte(summenzeilen(1)[0])[0], T("9001.00"));
}

// Expenses large enough that their stored sums round, so that the sums depend on the order of
// their additions: an account adds its employee's records in file order, the sheet employee after
// employee in the order of the employee file, each one's records in file order.
TEST_F(LohnkontoTest, SummenInDerReihenfolgeDerAdditionen) {
    grosseFirma();
    // the expenses of the records of 2016 in file order, by personnel number
    std::map<std::int32_t, std::vector<std::pair<std::int32_t, long double>>> spesen;
    std::vector<long double> alleInDateifolge;
    Satzdurchgang(QStringLiteral("FIRMA.ABR"), A::Groesse).durchlaufen([&](const char* satz, std::int64_t) {
        const Abrechnungssicht s(satz);
        if (s.Jahr() != 2016) return;
        const long double w = s.gleitzahl(A::OffSpesenersatz);
        spesen[s.PersNr()].push_back({s.Monat(), w});
        alleInDateifolge.push_back(w);
    });
    ASSERT_EQ(spesen.size(), 70u);
    const auto summe = [&](std::int32_t nr, std::int32_t von, std::int32_t bis) {
        long double s = 0;
        for (const auto& [monat, w] : spesen[nr])
            if (monat >= von && monat <= bis && w != 0) Listen::addieren(s, w);
        return s;
    };
    const auto text = [](long double w) { return FestBreite(w, 1, 2); };
    // amounts this large fill their columns: the ";" layout tells them apart
    const auto werteDerZeile = [](const QString& zeile) {
        QStringList w = zeile.split(QLatin1Char(';'));
        for (QString& t : w) t = t.trimmed();
        return w;
    };

    konten(1, 12, 2016, 0, true);
    std::map<std::int32_t, QStringList> semikolonsummen;
    for (std::int32_t nr = 1; nr <= 70; ++nr) {
        const QStringList summen = summenzeilen(nr);
        ASSERT_EQ(summen.size(), 3) << nr;
        EXPECT_EQ(werteDerZeile(summen[1])[8], text(summe(nr, 1, 12))) << nr;  // table 2: expenses
        EXPECT_EQ(werteDerZeile(summen[2])[1], text(summe(nr, 1, 12))) << nr;  // table 3: expenses
        semikolonsummen[nr] = summen;
    }
    // the aligned layout: the same sums without the ";"
    konten(1, 12, 2016);
    for (std::int32_t nr = 1; nr <= 70; ++nr) {
        QStringList ohne = semikolonsummen[nr];
        for (QString& z : ohne) z.remove(QLatin1Char(';'));
        EXPECT_EQ(summenzeilen(nr), ohne) << nr;
    }
    konten(3, 7, 2016, 5, true);
    ASSERT_EQ(summenzeilen(5).size(), 3);
    EXPECT_EQ(werteDerZeile(summenzeilen(5)[2])[1], text(summe(5, 3, 7)));
    EXPECT_EQ(zeilen().filter(QStringLiteral("Personal Nr:")), QStringList{QStringLiteral("Personal Nr: 5")});

    blatt(1, 12, 2016, true);
    long double jahr = 0, mai = 0, dateifolge = 0;
    for (std::int32_t nr = 1; nr <= 70; ++nr) {
        for (const auto& [monat, w] : spesen[nr]) {
            if (w == 0) continue;
            Listen::addieren(jahr, w);
            if (monat == 5) Listen::addieren(mai, w);
        }
    }
    for (const long double w : alleInDateifolge)
        if (w != 0) Listen::addieren(dateifolge, w);
    // the fixture tells the two orders apart
    ASSERT_NE(text(jahr), text(dateifolge));
    const QStringList diaeten = werteDerZeile(zeilen().filter(T("Diäten, KM-Geld § 26")).value(0));
    ASSERT_EQ(diaeten.size(), 15);
    EXPECT_EQ(diaeten[1], text(jahr));
    EXPECT_EQ(diaeten[6], text(mai));
}

TEST_F(LohnkontoTest, AbgabengrundlageMitFreibetrag) {
    // 1024.71 + 435.29 summed as stored values lies above 1460 in binary, but is 1460.00
    long double summe = 0;
    Listen::addieren(summe, Gleitzahl6Runden(1024.71L));
    Listen::addieren(summe, Gleitzahl6Runden(435.29L));
    EXPECT_NE(summe, 1460.0L);
    struct Fall { long double grundlage; long double erwartet; };
    for (const Fall& f : {Fall{1460.0L, 365.0L}, Fall{summe, 365.0L}, Fall{1460.01L, 1460.01L}, Fall{1295.0L, 200.0L},
                          Fall{1000.0L, 0.0L}, Fall{0.0L, 0.0L}, Fall{-50.0L, 0.0L}})
        EXPECT_EQ(FestBreite(Betriebssummen::Abgabengrundlage(f.grundlage), 1, 2), FestBreite(f.erwartet, 1, 2))
            << double(f.grundlage);

    // through the sheet: January 1000.00 (no levy), February 3000.00, March 1295.00 with a
    // record free of DB and DZ that only takes its pay free of the levies off, April 1460.00
    // from two employees
    personal({mitarbeiter(1, "Eva", "Test", "01.01.2016"), mitarbeiter(2, "Max", "Test", "01.01.2016")});
    const auto satz = [](std::int32_t nr, std::int32_t monat, long double brutto) {
        A a;
        a.setSchluessel(nr, 2016, monat, 0);
        a.setZahl("BruttoGesamt", brutto);
        return a;
    };
    A frei = satz(2, 3, 500);
    frei.setSchalter("ueberSechzig", true);
    frei.setZahl("SachbezuegeAbre", 20);
    frei.setZahl("SonstSZ", 100);
    frei.setZahl("DbDzKommStFreierBetrag", 5);
    abrechnungen({satz(1, 1, 1000), satz(1, 2, 3000), satz(1, 3, 1300), frei, satz(1, 4, 1024.71L),
                  satz(2, 4, 435.29L)});
    blatt(1, 12, 2016);
    const QStringList grundlage = blattzeile("Grundlage DB DZ");
    EXPECT_EQ(grundlage.mid(0, 6), (QStringList{"6755.00", "1000.00", "3000.00", "1295.00", "1460.00", "0.00"}));
    const QStringList db = blattzeile("Dienstgeberbeitrag");
    EXPECT_EQ(db.mid(0, 6), (QStringList{"160.43", "0.00", "135.00", "9.00", "16.43", "0.00"}));
    const QStringList dz = blattzeile("Dienstgeberzuschlag");
    EXPECT_EQ(dz.mid(0, 5), (QStringList{"14.97", "0.00", "12.60", "0.84", "1.53"}));
    EXPECT_EQ(blattzeile("Bruttobezüge gesamt").mid(0, 5),
              (QStringList{"7260.00", "1000.00", "3000.00", "1800.00", "1460.00"}));
}

// a sum stored after each addition: the rounding of the stored form, ties, carries into the
// exponent and the range edges included
TEST(SummeAddieren, WieDieGespeicherteForm) {
    std::mt19937_64 zufall(1216);
    std::vector<long double> werte = {ldexpl(1, -128), nextafterl(ldexpl(1, -128), 0), ldexpl(1, -129),
                                      ldexpl(1, 126), nextafterl(ldexpl(1, 127), 0), -0.5L, 1e-40L};
    for (int i = 0; i < 20000; ++i) {
        std::uint64_t m = zufall() | (std::uint64_t(1) << 63);
        if (i % 4 == 1) m = (m & ~std::uint64_t(0xFFFFFF)) | 0x800000;  // a tie
        if (i % 4 == 2) m = ~std::uint64_t(0) << 23 | (m & 0x7FFFFF);  // rounds up into the exponent
        const long double w = ldexpl(static_cast<long double>(m), int(zufall() % 300) - 64 - 150);
        werte.push_back(i % 3 ? w : -w);
    }
    for (const long double w : werte) {
        long double summe = 0, erwartet = 0;
        bool fehler = false;
        try {
            erwartet = Gleitzahl6Runden(w);
        } catch (const KonvertierungsFehler&) {
            fehler = true;
        }
        if (fehler) {
            EXPECT_THROW(Listen::addieren(summe, w), KonvertierungsFehler);
            continue;
        }
        Listen::addieren(summe, w);
        EXPECT_EQ(std::memcmp(&summe, &erwartet, 10), 0) << double(w);
    }
}

TEST_F(LohnkontoTest, LeeresSummenblatt) {
    personal({});
    abrechnungen({});
    blatt(1, 12, 2016);
    const QStringList z = zeilen();
    ASSERT_EQ(z.size(), 46);  // 5 head lines, heading, rule, 36 items, rule, empty line, end
    EXPECT_EQ(z[5], T("Bezeichnung                    Gesamtsumme / Monat:    1             2             3         "
                      "    4             5             6             7             8             9            10    "
                      "        11            12"));
    for (const QString& zeile : z.mid(7, 36)) {
        EXPECT_EQ(zeile.size(), 210) << zeile.toStdString();
        EXPECT_EQ(werte(zeile.mid(28)), QStringList(13, QStringLiteral("0.00"))) << zeile.toStdString();
    }
}

TEST_F(LohnkontoTest, DateiBelegtGibtMeldungUndLeerenBericht) {
    fixtur(2016);
    struct Fall { const char* datei; const char* meldung; };
    for (const Fall& f : {Fall{"FIRMA.ABR", "Abrechnungsdatei wird gerade verwendet"},
                          Fall{"FIRMA.PER", "Personaldatei wird gerade verwendet"}}) {
        // a directory in place of the file makes it unopenable
        ASSERT_TRUE(QFile::rename(pfad(T(f.datei)), pfad("weg")));
        ASSERT_TRUE(QDir().mkdir(pfad(T(f.datei))));
        for (int modus : {0, 1}) {
            schreiben(QStringLiteral("kalm.doc"), "alt");
            dlg.nachricht(T(f.meldung));
            if (modus == 0) konten(1, 12, 2016);
            else blatt(1, 12, 2016);
            EXPECT_EQ(lesen(QStringLiteral("kalm.doc")), QByteArray()) << f.datei;
        }
        ASSERT_TRUE(QDir().rmdir(pfad(T(f.datei))));
        ASSERT_TRUE(QFile::rename(pfad("weg"), pfad(T(f.datei))));
    }
}

TEST_F(LohnkontoTest, BeschaedigteDatenLassenDenBerichtLeer) {
    fixtur(2016);
    const auto leer = [&](auto&& lauf, const QString& text) {
        schreiben(QStringLiteral("kalm.doc"), "alt");
        try {
            lauf();
            ADD_FAILURE() << text.toStdString();
        } catch (const LohnFehler& e) {
            EXPECT_EQ(e.text(), text);
        }
        EXPECT_EQ(lesen(QStringLiteral("kalm.doc")), QByteArray()) << text.toStdString();
    };
    // a rate that is no number
    leer([&] { blatt(1, 12, 2016, false, T("4,5x")); }, T("'4,5x' ist kein gültiger Fließkommawert"));
    leer([&] { blatt(1, 12, 2016, false, T("4,5"), QString()); }, T("'' ist kein gültiger Fließkommawert"));

    // amounts so large that their sum no longer fits the stored form
    Monatsabrechnung riesig{1, 2016, 1};
    A a = riesig.satz();
    const std::uint8_t gross[6] = {255, 0, 0, 0, 0, 0x7F};
    std::memcpy(a.bytes().data() + A::OffBrutto, gross, 6);
    abrechnungen({a, a});
    leer([&] { konten(1, 12, 2016); }, T("Gleitkommaüberlauf"));
    leer([&] { blatt(1, 12, 2016); }, T("Gleitkommaüberlauf"));
}

TEST_F(LohnkontoTest, BeschaedigteTexteUndDateien) {
    P p = mitarbeiter(1, "Eva", "Test", "01.01.2016");
    p.bytes()[P::OffFamName] = char(255);  // length byte beyond the field: clamped
    personal({p});
    Monatsabrechnung m{1, 2016, 1};
    m.brutto = 1000;
    A a = m.satz();
    a.bytes()[A::OffBemerkungen] = char(200);
    A irre = m.satz();
    irre.setGanzzahl("Monat", 0x7FFFFFFF);  // a month no period holds
    abrechnungen({a, irre});
    konten(1, 12, 2016);
    const QStringList z = zeilen();
    EXPECT_TRUE(z[6].startsWith(T("Name: Test"))) << z[6].toStdString();
    EXPECT_EQ(summenzeilen(1).size(), 3);
    blatt(1, 12, 2016);
    EXPECT_EQ(blattzeile("Laufende Bezüge brutto")[0], T("1000.00"));

    // a carrier code too long for a number
    p = mitarbeiter(1, "Eva", "Test", "01.01.2016");
    p.setText("SVtraeger", T("99999999999"));
    personal({p});
    EXPECT_THROW(konten(1, 12, 2016), KonvertierungsFehler);
    EXPECT_EQ(lesen(QStringLiteral("kalm.doc")), QByteArray());

    // a partial record behind the last one (an append under way) is not read
    personal({mitarbeiter(1, "Eva", "Test", "01.01.2016")});
    konten(1, 12, 2016);
    const QByteArray vorher = lesen(QStringLiteral("kalm.doc"));
    QFile f(pfad("FIRMA.ABR"));
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("xyz");
    f.close();
    konten(1, 12, 2016);
    EXPECT_EQ(lesen(QStringLiteral("kalm.doc")), vorher);
}

TEST_F(LohnkontoTest, DerDispatcherKenntDenSchreiber) {
    fixtur(2016);
    Berichtsoptionen o;
    o.DBedit = T("4,5");
    o.DZedit = T("0,42");
    StandardBerichtsschreiber().Lohnkonten(QStringLiteral("FIRMA"), QStringLiteral("ABR"), 1, 12, 2016, 2, 0, o);
    const QByteArray ueberRegister = lesen(QStringLiteral("kalm.doc"));
    konten(1, 12, 2016, 2);
    EXPECT_EQ(ueberRegister, lesen(QStringLiteral("kalm.doc")));
    StandardBerichtsschreiber().Lohnkonten(QStringLiteral("FIRMA"), QStringLiteral("ABR"), 1, 12, 2016, 0, 1, o);
    EXPECT_TRUE(zeilen()[0] == T("BETRIEBSSUMMENBLATT"));
}

// from the main window's launchers through the options window's OK to the work file
TEST_F(LohnkontoTest, VomStarterBisZumBericht) {
    zqTestApp();
    fixtur(2016);
    auto form = std::make_unique<TDruOptForm>();
    QStringList angezeigt;
    berichtsschreiber().Anzeigen = [&](int groesse, const QString& text) {
        angezeigt << QStringLiteral("%1/%2").arg(groesse).arg(text);
        return true;
    };
    const QString fehlend = T("HINWEIS: Für die Dienstnehmer mit Personal Nr.: 4,  wurde im Zeitraum 1-12/2016 keine "
                              "Abrechnung erfasst! DETAILS ANZEIGEN ?");
    dlg.nachricht(T("Hinweis: Prüfen Sie bitte den für Ihr Bundesland aktuellen DZ-Prozentsatz und setzten diesen "
                    "ein."))
        .frage(fehlend, false)
        .nachricht(QuerformatHinweis());
    BerichtVorbereiten(Berichtsart::Betriebssummenblatt, form.get());
    form->druckOKClick();
    goldenVergleichen(QStringLiteral("betriebssummenblatt_2016.doc"));

    // the check looks at the one employee only
    dlg.nachricht(QuerformatHinweis());
    BerichtVorbereiten(Berichtsart::Lohnkonten, form.get());
    form->setzeText(QStringLiteral("nurEinePersNrEdit"), QStringLiteral("2"));
    form->druckOKClick();
    const QByteArray bericht = lesen(QStringLiteral("kalm.doc"));
    konten(1, 12, 2016, 2);
    EXPECT_EQ(bericht, lesen(QStringLiteral("kalm.doc")));
    EXPECT_EQ(angezeigt, (QStringList{"8/7", "8/7"}));
    form.reset();
    berichtsschreiber() = StandardBerichtsschreiber();
}

} // namespace
