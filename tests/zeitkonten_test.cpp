// The hours report and the holiday and time accounts against golden work files in both
// editions, their line rules, the filter, files in use and damaged files.
#include "editions/Ausgabeparameter.h"
#include "platform/Fehler.h"
#include "reports/Druckdispatcher.h"
#include "reports/Zeitkonten.h"
#include "support/Ausgabename.h"
#include "support/Listenordner.h"

#include <QFile>
#include <QRegularExpression>

namespace {

QString T(const char* s) { return QString::fromUtf8(s); }

using A = Abrechnungsdatensatz;
using P = Personaldatensatz;

P mitarbeiter(std::int32_t nr, const char* vorname, const char* name) {
    P p;
    p.setPersNr(nr);
    p.setText("Vorname", T(vorname));
    p.setText("FamName", T(name));
    p.setText("SVNr", T("1234010180"));
    p.setText("Ort", T("Wien"));
    p.setText("Beitragsgruppe", T("D1"));
    // never read: the balances come from the payroll records
    p.setZahl("RestUrlaub", 99);
    p.setZahl("ZeitKonto", 99);
    return p;
}

A monat(std::int32_t nr, std::int32_t jahr, std::int32_t m, long double urlaub, long double zeit,
        std::int32_t teil = 0) {
    A a;
    a.setSchluessel(nr, jahr, m, teil);
    a.setZahl("Normalstunden", 173.2L);
    a.setZahl("UrlaubsKontoTage", urlaub);
    a.setZahl("ZeitKontoStd", zeit);
    return a;
}

class ZeitkontenTest : public Listenordner {
protected:
    // Anna: earlier years, a main and a partial payroll in March saved after May, a record of
    // the following year; Bernd: deregistered, no payroll record; Clara: negative changes.
    // fuellung: that many records of a later year behind each record (a large file).
    void fixtur(int fuellung = 0) {
        P bernd = mitarbeiter(2, "Bernd", "Kraus");
        bernd.setSchalter("DNabgemeldet", true);
        personal({mitarbeiter(1, "Anna", "Berger"), bernd, mitarbeiter(3, "Clara", "Lehner")});

        A mai = monat(1, 2016, 5, -2, 1.5L);
        mai.setZahl("Mehrstunden", 3);
        mai.setZahl("Ueberstunden50", 4.25L);
        mai.setZahl("Ueberstunden75", 1);
        mai.setZahl("Ueberstunden100", 2);
        mai.setZahl("Ueberstunden200", 0.5L);
        mai.setZahl("Urlaubstunden", 16);
        mai.setZahl("Fehlstunden", 8);
        A maerzTeil = monat(1, 2016, 3, 0, 2.25L, 1);
        maerzTeil.setZahl("Normalstunden", 10);
        QList<A> as;
        for (const A& a : {monat(1, 2014, 12, 25, 10), monat(1, 2015, 6, -5, -2.5L), mai, monat(1, 2016, 3, -1, 0),
                           monat(3, 2016, 1, -3, -4.75L), maerzTeil, monat(1, 2017, 1, 30, 7),
                           monat(1, 2016, 7, -10, 0), monat(9, 2016, 3, 1, 1)}) {
            as << a;
            for (int i = 0; i < fuellung; ++i) as << monat(1 + i % 3, 2018, 1 + i % 12, 5, 5);
        }
        abrechnungen(as);
    }
    void zeiten(std::int32_t von, std::int32_t bis) {
        BerichtDienstnehmerZeiten(QStringLiteral("FIRMA"), QStringLiteral("ABR"), von, bis, 2016);
    }
    void konten(std::int32_t persNr = 0, std::int32_t jahr = 2016) {
        BerichtUrlaubsZeitkonto(QStringLiteral("FIRMA"), QStringLiteral("ABR"), 3, 3, jahr, persNr);
    }
};

class ZeitkontenAusgabe : public ZeitkontenTest, public testing::WithParamInterface<const Ausgabeparameter*> {
protected:
    void SetUp() override {
        ZeitkontenTest::SetUp();
        ParameterSetzen(*GetParam());
    }
};

TEST_P(ZeitkontenAusgabe, Golden) {
    fixtur();
    zeiten(1, 6);
    goldenVergleichen(QStringLiteral("dienstnehmerzeiten.doc"));
    konten();
    goldenVergleichen(QStringLiteral("urlaubszeitkonten.doc"));
}

// a file of some megabytes, each employee's records far apart: the same reports
TEST_P(ZeitkontenAusgabe, GrosseDateiGolden) {
    fixtur(300);
    ASSERT_GT(QFile(QStringLiteral("FIRMA.ABR")).size(), 4 << 20);
    zeiten(1, 6);
    goldenVergleichen(QStringLiteral("dienstnehmerzeiten.doc"));
    konten();
    goldenVergleichen(QStringLiteral("urlaubszeitkonten.doc"));
}

INSTANTIATE_TEST_SUITE_P(Ausgaben, ZeitkontenAusgabe, testing::Values(&Ausgabe2016, &Ausgabe2015), Ausgabename);

TEST_F(ZeitkontenTest, StundenInDateireihenfolgeMitTeilabrechnung) {
    fixtur();
    zeiten(1, 6);
    const QStringList z = zeilen();
    // Anna's page: May before March, as saved; the partial payroll marked; July left out
    const QStringList monate = z.mid(7, 3);
    EXPECT_TRUE(monate[0].startsWith(T("   5 ")));
    EXPECT_TRUE(monate[1].startsWith(T("   3 ")));
    EXPECT_TRUE(monate[2].startsWith(T("   3*       10.00")));
    EXPECT_EQ(z[10], QString(101, u'-'));
    EXPECT_EQ(z[11], T("           356.40        3.00        4.25        1.00        2.00        0.50       16.00"
                       "        8.00"));
    // Bernd, deregistered and without records: his page with zero sums
    const qsizetype bernd = z.indexOf(T("\fDIENSTNEHMER-ZEITEN von FIRMA"));
    ASSERT_GT(bernd, 0);
    EXPECT_EQ(z[bernd + 1], T("DN: Kraus Bernd, Wien"));
    EXPECT_EQ(z[bernd + 7], QString(101, u'-'));
    EXPECT_EQ(z[bernd + 8].trimmed(), T("0.00        0.00        0.00        0.00        0.00        0.00        "
                                        "0.00        0.00"));

    // a first month after the last: every page without month lines
    zeiten(6, 1);
    const QStringList leer = zeilen();
    EXPECT_EQ(leer[3], T("Für den Zeitraum von:  6 bis  1 2016"));
    EXPECT_EQ(leer.filter(QRegularExpression(QStringLiteral("^ +[0-9]+[ *] "))).size(), 0);
    EXPECT_EQ(lesen(QStringLiteral("kalm.doc")).count('\f'), 2);
}

TEST_F(ZeitkontenTest, KontenAnfangsstandUndGesamt) {
    fixtur();
    konten(1);
    const QByteArray d = lesen(QStringLiteral("kalm.doc"));
    EXPECT_FALSE(d.contains('\f'));
    const QStringList z = zeilen();
    EXPECT_EQ(z[1], T("DN: Berger Anna"));
    // earlier years open the account; the year's lines in file order; the total adds both
    EXPECT_EQ(z[8], T("    Anfangsstand:       20.00                    7.50"));
    EXPECT_EQ(z.mid(10, 4), (QStringList{T("   5                    -2.00                    1.50"),
                                         T("   3                    -1.00                    0.00"),
                                         T("   3*                    0.00                    2.25"),
                                         T("   7                   -10.00                    0.00")}));
    EXPECT_EQ(z[15], T("    Gesamt:              7.00                   11.25"));
    EXPECT_EQ(z[16], QString(56, u'='));

    // the year before: 2014 opens 2015, the later records stay out
    konten(1, 2015);
    EXPECT_EQ(zeilen()[4], T("Für den Zeitraum von: 1 bis 12 2015"));
    EXPECT_EQ(zeilen()[8], T("    Anfangsstand:       25.00                   10.00"));
    EXPECT_EQ(zeilen()[11], QString(55, u'-'));
    EXPECT_EQ(zeilen()[12], T("    Gesamt:             20.00                    7.50"));

    // a number no employee has: an empty report
    konten(7);
    EXPECT_EQ(lesen(QStringLiteral("kalm.doc")), QByteArray());
}

// Many distinct balances: every employee's opening balance is the sum of his changes of the
// earlier years and his total adds the report year's change, on every page of the report.
TEST_F(ZeitkontenTest, AnfangsstandJedesMitarbeitersBeiVielenBetraegen) {
    constexpr int Anzahl = 40;
    QList<P> ps;
    QList<A> as;
    QStringList anfang, gesamt;
    const auto betrag = [](long double w, int breite) { return QString::number(double(w), 'f', 2).rightJustified(breite); };
    for (int i = 0; i < Anzahl; ++i) {
        const std::int32_t nr = 100 + i;
        ps << mitarbeiter(nr, "Vorname", "Name");
        // quarters add up exactly, so the expected sums are plain arithmetic
        long double urlaub = 0, zeit = 0;
        for (int k = 0; k < 3; ++k) {
            const long double u = 0.25L * (i + 1) + 1.5L * k, z = 2.25L * k - 0.75L * i - 0.5L;
            as << monat(nr, 2013 + k, 1 + k, u, z);
            urlaub += u;
            zeit += z;
        }
        const long double uJahr = -0.5L * (i + 3), zJahr = 1.25L * (i + 1);
        as << monat(nr, 2016, 4, uJahr, zJahr);
        anfang << T("    Anfangsstand:") + betrag(urlaub, 12) + betrag(zeit, 24);
        gesamt << T("    Gesamt:      ") + betrag(urlaub + uJahr, 12) + betrag(zeit + zJahr, 24);
    }
    personal(ps);
    abrechnungen(as);
    konten();
    const QStringList z = zeilen();
    EXPECT_EQ(z.filter(QRegularExpression(QStringLiteral("^    Anfangsstand:"))), anfang);
    EXPECT_EQ(z.filter(QRegularExpression(QStringLiteral("^    Gesamt:"))), gesamt);
    EXPECT_EQ(lesen(QStringLiteral("kalm.doc")).count('\f'), Anzahl - 1);
}

TEST_F(ZeitkontenTest, DateiBelegtGibtMeldungUndLeerenBericht) {
    fixtur();
    blockieren(QStringLiteral("FIRMA.PER"));
    dlg.nachricht(T("Personaldatei wird gerade verwendet"));
    zeiten(1, 12);
    EXPECT_EQ(lesen(QStringLiteral("kalm.doc")), QByteArray());
    // the payroll file is tested first
    blockieren(QStringLiteral("FIRMA.ABR"));
    for (int bericht = 0; bericht < 2; ++bericht) {
        schreiben(QStringLiteral("kalm.doc"), "alt");
        dlg.nachricht(T("Abrechnungsdatei wird gerade verwendet"));
        if (bericht == 0) zeiten(1, 12);
        else konten();
        EXPECT_EQ(lesen(QStringLiteral("kalm.doc")), QByteArray()) << bericht;
    }
}

TEST_F(ZeitkontenTest, AbgerisseneAnfuegungZaehltNicht) {
    fixtur();
    zeiten(1, 12);
    const QByteArray zeitenVorher = lesen(QStringLiteral("kalm.doc"));
    konten();
    const QByteArray kontenVorher = lesen(QStringLiteral("kalm.doc"));
    // an append cut off: the partial record is none, the reports are the same
    QFile f(pfad("FIRMA.ABR"));
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("xyz");
    f.close();
    zeiten(1, 12);
    EXPECT_EQ(lesen(QStringLiteral("kalm.doc")), zeitenVorher);
    konten();
    EXPECT_EQ(lesen(QStringLiteral("kalm.doc")), kontenVorher);
}

// the employee's texts reach the work file as the code page 1252 bytes they are stored as,
// including the characters 80..9F and the five bytes without a character
TEST_F(ZeitkontenTest, TexteMitCodepageZeichen) {
    P p = mitarbeiter(1, "Šárka", "Müller–Öz");
    p.setText("Ort", T("Graz €"));
    p.setText("SVNr", QString(QChar(0x81)) + T("1234") + QChar(0x9D));
    personal({p});
    abrechnungen({monat(1, 2016, 3, 1, 2)});
    zeiten(1, 12);
    QByteArray z = lesen(QStringLiteral("kalm.doc"));
    EXPECT_TRUE(z.contains("\r\nDN: M\xFCller\x96\xD6z \x8A\xE1rka, Graz \x80\r\n"));
    EXPECT_TRUE(z.contains("\r\nSV-Nr: \x81" "1234\x9D BeitragsGruppe: D1\r\n"));
    konten();
    z = lesen(QStringLiteral("kalm.doc"));
    EXPECT_TRUE(z.contains("\r\nDN: M\xFCller\x96\xD6z \x8A\xE1rka\r\n    Graz \x80\r\n"));
    EXPECT_TRUE(z.contains("\r\nSV-Nr: \x81" "1234\x9D BeitragsGruppe: D1\r\n"));
}

TEST_F(ZeitkontenTest, DispatcherKenntDieSchreiber) {
    fixtur();
    const Berichtsschreiber s = StandardBerichtsschreiber();
    ASSERT_TRUE(s.DienstnehmerZeiten && s.UrlaubsZeitkonto);
    s.DienstnehmerZeiten(QStringLiteral("FIRMA"), QStringLiteral("ABR"), 1, 12, 2016, Berichtsoptionen{});
    EXPECT_EQ(zeilen()[0], T("DIENSTNEHMER-ZEITEN von FIRMA"));
    s.UrlaubsZeitkonto(QStringLiteral("FIRMA"), QStringLiteral("ABR"), 1, 12, 2016, 3, Berichtsoptionen{});
    EXPECT_EQ(zeilen()[1], T("DN: Lehner Clara"));
}

}  // namespace
