// The annual wage statement L16: the period's days, the form's amount texts, every text at its
// place on the two pages, the sums against the wage accounts of the same records, and the run
// over the employees (deregistered list, questions, foreign-activity selection, files in use).
#include "output/Bericht.h"
#include "platform/Fehler.h"
#include "reports/Druckdispatcher.h"
#include "reports/Lohnkonto.h"
#include "reports/Lohnkontosatz.h"
#include "reports/LohnzettelL16.h"
#include "store/Elda.h"
#include "store/Gleitzahl6.h"
#include "store/Satzdatei.h"
#include "store/Standortdatei.h"
#include "store/Zahlen.h"
#include "support/Lohnkontoordner.h"

#include <cstring>
#include <limits>
#include <ostream>

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QString T(const char* s) { return QString::fromUtf8(s); }

using A = Abrechnungsdatensatz;
using P = Personaldatensatz;

TEST(L16Tage, EndtagHoechstensDerLetzteDesMonats) {
    struct Fall { int bisTag, bisMonat, letzterMonat, jahr, erwartet; };
    const Fall faelle[] = {
        {31, 6, 6, 2016, 30},   // June has 30 days, whatever was entered
        {15, 6, 6, 2016, 15},
        {31, 6, 5, 2016, 31},   // last paid month before the period's end: its length
        {31, 6, 4, 2016, 30},
        {31, 12, 2, 2016, 29},  // February of a leap year
        {31, 12, 2, 2017, 28},
        {31, 2, 2, 2000, 29},
        {31, 2, 2, 2100, 28},
        {20, 2, 2, 2016, 20},
        {31, 12, 12, 2016, 31},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(PeriodenEndtag(f.bisTag, f.bisMonat, f.letzterMonat, f.jahr), f.erwartet)
            << f.bisTag << "." << f.bisMonat << " letzter Monat " << f.letzterMonat << "/" << f.jahr;
    EXPECT_EQ(LetzterTagImMonat(13, 2016), 0);
    // days outside 1 to 31 as the options window gives them
    EXPECT_EQ(L16VonTag(0), 1);
    EXPECT_EQ(L16VonTag(32), 1);
    EXPECT_EQ(L16VonTag(15), 15);
    EXPECT_EQ(L16BisTag(0), 31);
    EXPECT_EQ(L16BisTag(40), 31);
    EXPECT_EQ(L16BisTag(30), 30);
}

TEST(L16Tage, SummenGenauWieGespeicherteSummen) {
    // each field's running sum, kept in less room, is the stored sum of extended precision
    // bit for bit, over amounts that are not exact in binary, large and tiny
    const long double werte[] = {0.1L, 13.7603L, -0.07L, 123456789.123L, 1e-30L, 3.3e35L, -3.1e35L, 1.005L};
    QList<L16Abrechnung> saetze;
    long double soll[L16Abrechnung::AnzahlFelder] = {};
    for (int i = 0; i < 64; ++i) {
        L16Abrechnung a;
        a.Monat = 1 + i % 12;
        for (int f = 0; f < L16Abrechnung::AnzahlFelder; ++f) {
            a.w[f] = werte[std::size_t(i * 7 + f) % std::size(werte)] * (1 + i % 5);
            Listen::addieren(soll[f], a.w[f]);
        }
        saetze << a;
    }
    const L16Summen s = L16Summen::bilden(saetze);
    for (int f = 0; f < L16Abrechnung::AnzahlFelder; ++f) {
        const long double ist = s[L16Abrechnung::Feld(f)];
        EXPECT_EQ(std::memcmp(&ist, &soll[f], 10), 0) << f;
    }
}

TEST(L16Tage, SummenAusDenSatzbytesWieAusDenGelesenenSaetzen) {
    // summed straight from the record's bytes (zeros neither decoded nor added) the sums are
    // those of the decoded records, bit for bit, months included
    const int offsets[] = {
        A::OffBrutto, A::OffSVBeitragsgrundlage, A::OffSonderzahlung, A::OffSVBeitragsGrundlageSonderzahlung,
        A::OffSV_AbzGes, A::OffFreibetr, A::OffSpesenersatz, A::OffSachbezuegeAbre, A::OffSZSVfrei,
        A::OffSueberschreitung, A::OffSonstSZ, A::OffSonstSZSV, A::OffSonstSZLST, A::OffLstGesamt,
        A::OffSV_DN_Gesamt, A::OffSV_DN_SZ_Gesamt, A::OffFreibetrLtMitteilg, A::OffNormArbeitszeit,
        A::OfffiktiveBMG, A::OffBMVGbetrag, A::OffLandarbFrei, A::OffSonstSteuerfr, A::OffAuslandsTaet,
        A::OfffreiwillBeitr, A::OffTeilentgelt, A::OffTageTeilentgelt, A::OffBMVGUebertragungsBetrag,
        A::OffAuslPensDG, A::OffueberMaxSVBeitrGrdlSZUeberJSechstel_SV,
    };
    static_assert(std::size(offsets) == L16Abrechnung::AnzahlFelder);
    const long double werte[] = {0, 0.1L, 13.7603L, 0, -0.07L, 2345.675L, 0, 1.005L, -40.125L, 0, 0.015L};
    L16Summen ausBytes, ausSaetzen;
    long double svBasis = 0, mv = 0;  // every record added, zeros too
    for (int i = 0; i < 60; ++i) {
        QByteArray satz(A::Groesse, '\0');
        const std::int32_t monat = 1 + (i * 5) % 12;
        std::memcpy(satz.data() + A::OffMonat, &monat, 4);
        for (int f = 0; f < L16Abrechnung::AnzahlFelder; ++f)
            Gleitzahl6Schreiben(reinterpret_cast<std::uint8_t*>(satz.data() + offsets[f]),
                                werte[std::size_t(i * 3 + f * 7) % std::size(werte)] * (1 + i % 4));
        ausBytes.hinzu(satz.constData());
        // the record as the store decodes it
        L16Abrechnung a;
        a.Monat = monat;
        for (int f = 0; f < L16Abrechnung::AnzahlFelder; ++f)
            a.w[f] = Gleitzahl6Lesen(reinterpret_cast<const std::uint8_t*>(satz.constData() + offsets[f]));
        ausSaetzen.hinzu(a);
        Listen::addieren(svBasis, a[L16Abrechnung::SVBeitragsgrundlage]
                                      + a[L16Abrechnung::ueberMaxSVBeitrGrdlSZUeberJSechstel_SV]
                                      - a[L16Abrechnung::Sueberschreitung]);
        Listen::addieren(mv, AufCentGerundet(a[L16Abrechnung::BMVGbetrag]));
    }
    EXPECT_TRUE(std::memcmp(&svBasis, &ausSaetzen.SVBasis, 10) == 0);
    EXPECT_TRUE(std::memcmp(&mv, &ausSaetzen.MVgerundet, 10) == 0);
    const auto gleich = [](long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; };
    for (int f = 0; f < L16Abrechnung::AnzahlFelder; ++f)
        EXPECT_TRUE(gleich(ausBytes[L16Abrechnung::Feld(f)], ausSaetzen[L16Abrechnung::Feld(f)])) << f;
    EXPECT_TRUE(gleich(ausBytes.SVBasis, ausSaetzen.SVBasis));
    EXPECT_TRUE(gleich(ausBytes.SZBasis, ausSaetzen.SZBasis));
    EXPECT_TRUE(gleich(ausBytes.FreiRest, ausSaetzen.FreiRest));
    EXPECT_TRUE(gleich(ausBytes.SonstLst, ausSaetzen.SonstLst));
    EXPECT_TRUE(gleich(ausBytes.MVgerundet, ausSaetzen.MVgerundet));
    EXPECT_NE(ausBytes.MVgerundet, 0);
    EXPECT_EQ(ausBytes.ersterMonat, ausSaetzen.ersterMonat);
    EXPECT_EQ(ausBytes.letzterMonat, ausSaetzen.letzterMonat);
    EXPECT_EQ(ausBytes.ersterMVMonat, ausSaetzen.ersterMVMonat);
    EXPECT_EQ(ausBytes.letzterMVMonat, ausSaetzen.letzterMVMonat);
    EXPECT_EQ(ausBytes.anzahl, 60);
}

TEST(L16Tage, BetraegeWieGespeichertGelesen) {
    // every exponent, both signs, mantissas from the smallest to the largest: the record's
    // amounts are the stored values bit for bit
    QByteArray satz(A::Groesse, '\0');
    auto* b = reinterpret_cast<std::uint8_t*>(satz.data() + A::OffBrutto);
    const std::uint64_t mantissen[] = {0, 1, 0x5555555555, 0x7FFFFFFFFF, 0x123456789A};
    for (int e = 0; e < 256; ++e)
        for (const std::uint64_t m : mantissen)
            for (const int zeichen : {0, 0x80}) {
                b[0] = std::uint8_t(e);
                for (int i = 0; i < 5; ++i) b[1 + i] = std::uint8_t(m >> (8 * i));
                b[5] = std::uint8_t((b[5] & 0x7F) | zeichen);
                // the extended value put together from its parts: leading one, 39 fraction bits,
                // exponent and sign as stored
                std::uint64_t f = 0;
                std::memcpy(&f, b + 1, 5);
                f &= (std::uint64_t(1) << 39) - 1;
                const std::uint64_t mantisse = ((std::uint64_t(1) << 39) | f) << 24;
                const std::uint16_t vorzeichenExponent = std::uint16_t(e - 129 + 16383) | (zeichen ? 0x8000 : 0);
                unsigned char roh[sizeof(long double)] = {};
                std::memcpy(roh, &mantisse, 8);
                std::memcpy(roh + 8, &vorzeichenExponent, 2);
                long double soll = 0.0L;
                if (e != 0) std::memcpy(&soll, roh, sizeof soll);
                const long double gelesen = Gleitzahl6Lesen(b);
                const long double ist = L16Abrechnung::lesen(satz.constData())[L16Abrechnung::Brutto];
                ASSERT_EQ(std::memcmp(&gelesen, &soll, 10), 0) << e << " " << m << " " << zeichen;
                ASSERT_EQ(std::memcmp(&ist, &soll, 10), 0) << e << " " << m << " " << zeichen;
            }
}

TEST(L16Tage, Betragstexte) {
    EXPECT_EQ(BetragText15(1234.5L), QStringLiteral("        1234,50"));
    EXPECT_EQ(BetragText15(-0.004L), QStringLiteral("           0,00"));
    EXPECT_EQ(BetragText15(-17.125L), QStringLiteral("         -17,13"));
    EXPECT_EQ(BetragText8(19.5L), QStringLiteral("   19,50"));
    EXPECT_EQ(BetragText8(123456.78L), QStringLiteral("123456,78"));  // wider values are not cut
    EXPECT_EQ(BetragTextGanz(4, 3.5L), QStringLiteral("   4"));
    EXPECT_EQ(BetragTextGanz(4, 0), QStringLiteral("   0"));
    // the texts are those of BetragText filled to the width, over small, large, huge, tiny,
    // halfway and non-finite values
    const long double werte[] = {0.005L, -0.005L, 0.015L, 2.675L, -1e-9L, 999999.995L, -123456789.125L, 1e17L,
                                 -3.3e35L, 1e300L, 7e-40L, std::numeric_limits<long double>::infinity(),
                                 std::numeric_limits<long double>::quiet_NaN()};
    for (const long double w : werte) {
        EXPECT_EQ(BetragText15(w), BetragText(w, 2).rightJustified(15)) << double(w);
        EXPECT_EQ(BetragText8(w), BetragText(w, 2).rightJustified(8)) << double(w);
        EXPECT_EQ(BetragTextGanz(4, w), BetragText(w, 0).rightJustified(4)) << double(w);
    }
}

class L16Test : public Lohnkontoordner {
protected:
    void SetUp() override {
        Lohnkontoordner::SetUp();
        l16Vorschau().neu = [this] { ++neu; };
        l16Vorschau().zeigen = [this](const QList<L16Text>& t) { formulare << t; };
        berichtsschreiber().Anzeigen = [this](int groesse, const QString& text) {
            anzeigen << QStringLiteral("%1/%2").arg(groesse).arg(text);
            return true;
        };
    }
    void TearDown() override {
        l16Vorschau() = L16VorschauStandard();
        berichtsschreiber() = StandardBerichtsschreiber();
        Lohnkontoordner::TearDown();
    }
    void l16(std::int32_t von, std::int32_t bis, std::int32_t persNr = 0, bool ausland = false,
             std::int32_t vonTag = 1, std::int32_t bisTag = 31, std::int32_t jahr = 2016) {
        LohnzettelL16(QStringLiteral("FIRMA"), QStringLiteral("ABR"), von, bis, jahr, true, persNr, vonTag, bisTag,
                      ausland, Berichtsoptionen{});
    }
    // the text at a place of a form; fails when there is none
    static QString bei(const QList<L16Text>& f, int seite, int x, int y) {
        for (const L16Text& t : f)
            if (t.seite == seite && t.x == x && t.y == y) return t.text;
        ADD_FAILURE() << "kein Text bei Seite " << seite << " (" << x << ", " << y << ")";
        return {};
    }

    int neu = 0;
    QList<QList<L16Text>> formulare;
    QStringList anzeigen;
};

// "1234.56" of the wage accounts as the form writes it
QString komma(const QString& s) { return QString(s).replace(QLatin1Char('.'), QLatin1Char(',')).rightJustified(15); }

TEST_F(L16Test, SummenWieDieLohnkontenDerselbenSaetze) {
    fixtur(2016);
    struct Fall { std::int32_t persNr, von, bis; };
    // Anna's September has foreign activity and counts only with that box ticked
    for (const Fall& f : {Fall{3, 1, 12}, Fall{1, 1, 8}, Fall{1, 10, 12}}) {
        SCOPED_TRACE(testing::Message() << "PersNr " << f.persNr << " Monate " << f.von << "-" << f.bis);
        formulare.clear();
        l16(f.von, f.bis, f.persNr);
        ASSERT_EQ(formulare.size(), 1);
        const QList<L16Text>& l = formulare[0];

        Berichtsoptionen o;
        BerichtLohnkonten(QStringLiteral("FIRMA"), QStringLiteral("ABR"), f.von, f.bis, 2016, f.persNr, 0, o);
        QStringList summen;
        const QStringList z = zeilen();
        for (qsizetype i = 0; i + 1 < z.size(); ++i)
            if (z[i + 1] == QString(210, QLatin1Char('='))) summen << z[i];
        ASSERT_GE(summen.size(), 2);
        const QStringList t1 = summen[0].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QStringList t2 = summen[1].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ASSERT_EQ(t1.size(), 23);
        ASSERT_EQ(t2.size(), 9);  // the location column has no sum

        // gross with benefits in kind
        const long double brutto = TextZuZahl(QString(t1[4]).replace('.', ',')) + TextZuZahl(QString(t1[5]).replace('.', ','));
        EXPECT_EQ(bei(l, 1, 665, 275), BetragText15(brutto));
        EXPECT_EQ(bei(l, 1, 665, 419), komma(t1[8]));   // SV running pay
        EXPECT_EQ(bei(l, 1, 430, 422), komma(t1[10]));  // SV special payments
        EXPECT_EQ(bei(l, 1, 430, 457), komma(t1[11]));  // SV other special payments
        EXPECT_EQ(bei(l, 1, 430, 385), komma(t1[12]));  // SV total
        EXPECT_EQ(bei(l, 1, 430, 728), komma(t1[3]));   // other special payments
        EXPECT_EQ(bei(l, 1, 430, 836), komma(t1[20]));  // wage tax on other payments (all positive here)
        EXPECT_EQ(bei(l, 1, 430, 799), komma(t1[21]));  // wage tax total
        EXPECT_EQ(bei(l, 2, 261, 157), komma(t1[7]));   // SV base running pay
        EXPECT_EQ(bei(l, 2, 261, 195), komma(t1[9]));   // SV base special payments
        EXPECT_EQ(bei(l, 2, 261, 230), komma(t2[0]));   // MV base
        EXPECT_EQ(bei(l, 2, 261, 266), komma(t2[1]));   // MV contributions, each month in cents
        EXPECT_EQ(bei(l, 1, 430, 625), komma(t2[3]));   // commuter allowance
        EXPECT_EQ(bei(l, 1, 430, 516), komma(t2[5]));   // foreign activity
        EXPECT_EQ(bei(l, 1, 277, 909), komma(t2[6]));   // expenses
        EXPECT_EQ(bei(l, 1, 277, 944), komma(t2[8]));   // foreign pension funds
    }
    EXPECT_TRUE(dlg.vollstaendig()) << dlg.abweichungen().join('\n').toStdString();
}

// one employee with a distinct value in every field the form shows, and a location
class L16Formular : public L16Test {
protected:
    void SetUp() override {
        L16Test::SetUp();
        Dienstgeberangaben.Notiz = T("07");
        Dienstgeberangaben.Fax1 = T("123/4567");
        Dienstgeberangaben.Telefon3 = T("BKN 998877");
        Dienstgeberangaben.Telefon1 = T("01/555 12 34");

        P p = mitarbeiter(1, "Anna", "Berger", "01.04.2010");
        p.setGanzzahl("SozialeStellung", 2);
        p.setText("AustrittsDatum", T("9876 150385"));
        p.setSchalter("weiblich", true);
        p.setSchalter("grPendlPausch", true);
        p.setSchalter("EPAB", true);
        p.setGanzzahl("AnzahlKinder", 2);
        p.setGanzzahl("gehoertZuStandort", 7);
        p.setGanzzahl("WERK", 12);
        p.setGanzzahl("UEBMO", 3);
        p.setZahl("Aufrollung", 44);
        p.setZahl("ENTW", 33);
        p.setZahl("PREI", 70);
        p.setZahl("BPEND", 19.5L);
        p.setSchalter("ArbeiterNeu", true);
        p.setSchalter("SZanspruch", true);
        p.setSchalter("Geringf", true);
        // the second one's location is missing: no location texts, whatever the first showed
        P q = mitarbeiter(2, "Bernd", "Kraus", "");
        q.setGanzzahl("gehoertZuStandort", 99);
        personal({p, q});

        A a;
        a.setSchluessel(1, 2016, 5, 0);
        const std::pair<const char*, long double> werte[] = {
            {"Brutto", 3000}, {"SVBeitragsgrundlage", 2800}, {"Sonderzahlung", 600},
            {"SVBeitragsGrundlageSonderzahlung", 550}, {"SV_AbzGes", 700}, {"Freibetr", 500},
            {"Spesenersatz", 45}, {"SachbezuegeAbre", 80}, {"SZSVfrei", 20}, {"Sueberschreitung", 10},
            {"SonstSZ", 300}, {"SonstSZLST", 60}, {"SonstSZSV", 40}, {"LstGesamt", 420}, {"SV_DN_Gesamt", 500},
            {"SV_DN_SZ_Gesamt", 95}, {"FreibetrLtMitteilg", 100}, {"NormArbeitszeit", 58}, {"fiktiveBMG", 7},
            {"BMVGbetrag", 15.3L}, {"LandarbFrei", 3}, {"SonstSteuerfr", 2}, {"AuslandsTaet", 25},
            {"freiwillBeitr", 12}, {"Teilentgelt", 150}, {"TageTeilentgelt", 3.5L},
            {"BMVGUebertragungsBetrag", 222}, {"AuslPensDG", 11}, {"ueberMaxSVBeitrGrdlSZUeberJSechstel_SV", 5},
        };
        for (const auto& [feld, wert] : werte) a.setZahl(feld, wert);
        A b = a;
        b.setSchluessel(2, 2016, 5, 0);
        abrechnungen({a, b});

        Datensatz s(StandortedatensatzGroesse);
        s.setInt32(StandortNrOffset, 7);
        s.setKurztext(StandortStrasseOffset, StandortTextKapazitaet, T("Werkstraße 1"));
        s.setKurztext(StandortAdresszeile2Offset, StandortTextKapazitaet, T("Halle 3"));
        s.setInt32(StandortPLZOffset, 4020);
        s.setKurztext(StandortOrtOffset, StandortTextKapazitaet, T("Linz"));
        s.setKurztext(StandortGemeindekennzifferOffset, StandortTextKapazitaet, T("40101"));
        Satzdatei(QStringLiteral("FIRMA.STO"), StandortedatensatzGroesse).schreiben({s}, QStringLiteral("FIRMA.TMS"));
    }
};

TEST_F(L16Formular, JederTextAnSeinemPlatz) {
    dlg.frage(L16NaechsterFrage(), true).frage(L16NaechsterFrage(), true);
    // March to June, records in May only: the end day is May's last, from day 2 as entered
    l16(3, 6, 0, true, 2, 31);
    ASSERT_EQ(formulare.size(), 2);
    const auto B = [](const char* s) { return QString::fromLatin1(s).rightJustified(15); };
    const QList<L16Text> erwartet = {
        // page 1, the head
        {1, 129, 60, "2"}, {1, 176, 60, "5"}, {1, 289, 60, "31"}, {1, 330, 60, "5"}, {1, 380, 60, "2016"},
        {1, 570, 40, "07"}, {1, 610, 40, "123/4567"}, {1, 70, 130, "Berger"}, {1, 500, 95, "2"},
        {1, 573, 95, "1231 010180"}, {1, 500, 130, "J"}, {1, 673, 165, "J"}, {1, 699, 130, "J"},
        {1, 70, 165, "Anna"}, {1, 546, 165, "N"}, {1, 814, 165, "J"}, {1, 800, 200, "2"},
        {1, 70, 200, T("Hauptstraße 5")}, {1, 70, 235, "1100"}, {1, 180, 235, "Wien"}, {1, 620, 235, "9876 150385"},
        // page 1, the amounts
        {1, 665, 275, B("4000,00")}, {1, 665, 310, B("300,00")}, {1, 665, 348, B("610,00")},
        {1, 430, 385, B("700,00")}, {1, 430, 422, B("95,00")}, {1, 430, 457, B("40,00")},
        {1, 665, 419, B("500,00")}, {1, 665, 485, B("3,00")}, {1, 430, 516, B("25,00")}, {1, 430, 554, B("33,00")},
        {1, 430, 591, B("70,00")}, {1, 320, 663, "   19,50"}, {1, 430, 625, B("58,00")}, {1, 430, 690, B("12,00")},
        {1, 430, 728, B("300,00")}, {1, 430, 763, B("2,00")}, {1, 665, 690, B("467,00")},
        {1, 665, 763, B("2055,00")}, {1, 430, 799, B("420,00")}, {1, 430, 836, B("60,00")},
        {1, 665, 835, B("360,00")}, {1, 277, 871, B("10,00")}, {1, 665, 871, B("100,00")},
        {1, 277, 909, B("45,00")}, {1, 665, 909, B("44,00")}, {1, 408, 978, "12"}, {1, 793, 978, "3"},
        {1, 665, 944, B("222,00")}, {1, 277, 944, B("11,00")},
        // page 2
        {2, 273, 682, T("Werkstraße 1")}, {2, 273, 719, "Halle 3"}, {2, 273, 756, "4020"}, {2, 467, 755, "Linz"},
        {2, 274, 827, "40101"}, {2, 266, 47, "11"}, {2, 637, 48, "BKN 998877"}, {2, 637, 83, "J"},
        {2, 829, 83, "N"}, {2, 215, 119, "J"}, {2, 413, 120, "N"}, {2, 637, 120, "N"}, {2, 830, 120, "J"},
        {2, 678, 157, B("150,00")}, {2, 788, 195, "   4"}, {2, 327, 83, "5"}, {2, 395, 83, "5"},
        {2, 261, 157, B("2652,00")}, {2, 261, 195, B("555,00")}, {2, 261, 230, B("1000,00")}, {2, 639, 230, "5"},
        {2, 707, 230, "5"}, {2, 261, 266, B("15,30")}, {2, 81, 935, "Firma Muster Bau GmbH"},
        {2, 81, 955, "1010 Wien, Ring 1"}, {2, 81, 975, "01/555 12 34"},
    };
    const QList<L16Text>& ist = formulare[0];
    ASSERT_EQ(ist.size(), erwartet.size());
    for (qsizetype i = 0; i < erwartet.size(); ++i) {
        const L16Text& e = erwartet[i];
        EXPECT_EQ(ist[i], e) << "Seite " << e.seite << " (" << e.x << ", " << e.y << "): erwartet \""
                             << e.text.toStdString() << "\", gezeichnet bei (" << ist[i].x << ", " << ist[i].y
                             << ") \"" << ist[i].text.toStdString() << "\"";
    }
    // the other employee: the flags turned round, no location
    const QList<L16Text>& zweiter = formulare[1];
    EXPECT_EQ(bei(zweiter, 1, 585, 130), QStringLiteral("J"));
    EXPECT_EQ(bei(zweiter, 2, 413, 120), QStringLiteral("J"));
    for (auto [x, y] : {std::pair{273, 682}, {273, 719}, {273, 756}, {467, 755}, {274, 827}})
        EXPECT_EQ(bei(zweiter, 2, x, y), QString()) << x << "," << y;
    EXPECT_EQ(neu, 2);
    EXPECT_TRUE(dlg.vollstaendig()) << dlg.abweichungen().join('\n').toStdString();
}

TEST_F(L16Formular, OhneMVBeitraegeUndMitNegativerSonstigerLohnsteuer) {
    A a;
    a.setSchluessel(1, 2016, 6, 0);
    a.setZahl("SonstSZLST", -30);
    a.setZahl("LstGesamt", 100);
    A b = a;
    b.setSchluessel(1, 2016, 4, 0);
    b.setZahl("SonstSZLST", 20);
    b.setZahl("BMVGbetrag", 0.004L);   // rounds to 0.00, yet is a contribution month
    abrechnungen({a, b});
    l16(1, 6, 1, false, 1, 31);
    ASSERT_EQ(formulare.size(), 1);
    const QList<L16Text>& f = formulare[0];
    EXPECT_EQ(bei(f, 1, 289, 60), QStringLiteral("30"));  // June's last day, not 31
    EXPECT_EQ(bei(f, 1, 176, 60), QStringLiteral("4"));
    EXPECT_EQ(bei(f, 1, 430, 836), BetragText15(20));     // the negative month adds nothing
    EXPECT_EQ(bei(f, 1, 665, 835), BetragText15(180));
    EXPECT_EQ(bei(f, 2, 261, 266), BetragText15(0));
    EXPECT_EQ(bei(f, 2, 639, 230), QStringLiteral("4"));
    EXPECT_EQ(bei(f, 2, 707, 230), QStringLiteral("4"));

    // without any contribution: months 0 and 0
    a.setZahl("BMVGbetrag", 0);
    abrechnungen({a});
    formulare.clear();
    l16(1, 6, 1, false, 0, 40);
    ASSERT_EQ(formulare.size(), 1);
    EXPECT_EQ(bei(formulare[0], 1, 129, 60), QStringLiteral("1"));
    EXPECT_EQ(bei(formulare[0], 1, 289, 60), QStringLiteral("30"));
    EXPECT_EQ(bei(formulare[0], 2, 639, 230), QStringLiteral("0"));
    EXPECT_EQ(bei(formulare[0], 2, 707, 230), QStringLiteral("0"));
    EXPECT_EQ(bei(formulare[0], 2, 261, 230), BetragText15(0));
}

// a payroll file of some megabytes: each form's expenses are its records' amounts added in file
// order, the sum stored after each addition (the large amounts round: another order gives other
// cents)
TEST_F(L16Test, GrosseDateiSummiertInDateireihenfolge) {
    grosseFirma();
    ASSERT_GT(QFileInfo(QStringLiteral("FIRMA.ABR")).size(), 4 << 20);
    QMap<std::int32_t, QList<long double>> spesen;
    Satzdurchgang d(QStringLiteral("FIRMA.ABR"), A::Groesse);
    d.durchlaufen([&](const char* satz, std::int64_t) {
        const A a(Datensatz(QByteArray(satz, A::Groesse)));
        if (a.Jahr() == 2016) spesen[a.PersNr()] << a.zahl("Spesenersatz");
    });
    ASSERT_EQ(spesen.size(), 70);

    for (int i = 0; i < 70; ++i) dlg.frage(L16NaechsterFrage(), true);
    l16(1, 12);
    ASSERT_EQ(formulare.size(), 70);
    bool reihenfolgeZaehlt = false;
    for (std::int32_t nr = 1; nr <= 70; ++nr) {
        long double vorwaerts = 0, rueckwaerts = 0;
        const QList<long double>& w = spesen[nr];
        for (qsizetype k = 0; k < w.size(); ++k) {
            vorwaerts = Gleitzahl6Runden(vorwaerts + w[k]);
            rueckwaerts = Gleitzahl6Runden(rueckwaerts + w[w.size() - 1 - k]);
        }
        EXPECT_EQ(bei(formulare[nr - 1], 1, 277, 909), BetragText15(vorwaerts)) << nr;
        reihenfolgeZaehlt = reihenfolgeZaehlt || BetragText15(vorwaerts) != BetragText15(rueckwaerts);
    }
    EXPECT_TRUE(reihenfolgeZaehlt);
}

TEST_F(L16Test, DurchlaufAbgemeldeteUndFragen) {
    fixtur(2016);
    // Anna, Bernd (deregistered), Clara, Dora (no records in the year)
    dlg.frage(L16NaechsterFrage(), true).frage(L16NaechsterFrage(), true).frage(L16AbgemeldetFrage(), true);
    l16(1, 12);
    EXPECT_EQ(neu, 4);  // a fresh preview for every employee record read
    ASSERT_EQ(formulare.size(), 2);
    EXPECT_EQ(bei(formulare[0], 1, 70, 130), QStringLiteral("Berger"));
    EXPECT_EQ(bei(formulare[1], 1, 70, 130), T("Älter"));
    EXPECT_EQ(anzeigen, QStringList{"10/10"});
    const QStringList z = zeilen();
    ASSERT_GE(z.size(), 7);
    EXPECT_EQ(z[0], T("Für folgende(n) Dienstnehmer ist die Checkbox \"[x] DN abgemeldet ...\" "));
    EXPECT_EQ(z[1], T("im Fenster \"Dienstnehmer und Abrechnungsdaten\" angehakt,"));
    EXPECT_EQ(z[2], T("daher wird für diese(n) DN kein Lohnzettel gedruckt"));
    EXPECT_EQ(z[3], QString());
    EXPECT_EQ(z[4], QStringLiteral("Personal-Nr. Name "));
    EXPECT_EQ(z[5], QString(94, QLatin1Char('-')));
    EXPECT_EQ(z[6], QStringLiteral("           2 Kraus"));
    EXPECT_TRUE(dlg.vollstaendig()) << dlg.abweichungen().join('\n').toStdString();

    // "No" ends the run; the list gathered so far is still offered
    Personaldatensatz bernd = mitarbeiter(2, "Bernd", "Kraus", "");
    bernd.setSchalter("DNabgemeldet", true);
    personal({bernd, mitarbeiter(1, "Anna", "Berger", ""), mitarbeiter(3, "Clara", "Älter", "")});
    formulare.clear();
    anzeigen.clear();
    dlg.frage(L16NaechsterFrage(), false).frage(L16AbgemeldetFrage(), false);
    l16(1, 12);
    EXPECT_EQ(formulare.size(), 1);
    EXPECT_TRUE(anzeigen.isEmpty());
    EXPECT_TRUE(dlg.vollstaendig()) << dlg.abweichungen().join('\n').toStdString();

    // one employee asked for: no question, and a deregistered one is listed even without records
    formulare.clear();
    dlg.frage(L16AbgemeldetFrage(), false);
    l16(1, 12, 2);
    EXPECT_TRUE(formulare.isEmpty());
    EXPECT_EQ(zeilen().value(6), QStringLiteral("           2 Kraus"));
    EXPECT_TRUE(dlg.vollstaendig()) << dlg.abweichungen().join('\n').toStdString();
}

TEST_F(L16Test, ZweimalGefuehrteNummerTeiltDieSummen) {
    fixtur(2016);
    // Anna's number a second time further down: that record's form shows its own name and the
    // sums of the first place, whatever order the payroll records have
    personal({mitarbeiter(1, "Anna", "Berger", ""), mitarbeiter(3, "Clara", "Älter", ""),
              mitarbeiter(1, "Anna", "Zweite", "")});
    dlg.frage(L16NaechsterFrage(), true).frage(L16NaechsterFrage(), true).frage(L16NaechsterFrage(), true);
    l16(1, 12);
    EXPECT_EQ(neu, 3);
    ASSERT_EQ(formulare.size(), 3);
    EXPECT_EQ(bei(formulare[0], 1, 70, 130), QStringLiteral("Berger"));
    EXPECT_EQ(bei(formulare[1], 1, 70, 130), T("Älter"));
    EXPECT_EQ(bei(formulare[2], 1, 70, 130), QStringLiteral("Zweite"));
    EXPECT_NE(bei(formulare[0], 1, 665, 275), BetragText15(0));
    for (const auto& [x, y] : {std::pair{665, 275}, {430, 799}, {277, 909}, {176, 60}, {330, 60}})
        EXPECT_EQ(bei(formulare[2], 1, x, y), bei(formulare[0], 1, x, y)) << x << "," << y;
    EXPECT_TRUE(dlg.vollstaendig()) << dlg.abweichungen().join('\n').toStdString();
}

TEST_F(L16Test, AuslandstaetigkeitWaehltDieMonate) {
    fixtur(2016);
    // with the box: only Anna's September
    dlg.frage(L16NaechsterFrage(), true).frage(L16AbgemeldetFrage(), false);
    l16(1, 12, 0, true);
    ASSERT_EQ(formulare.size(), 1);
    EXPECT_EQ(bei(formulare[0], 1, 176, 60), QStringLiteral("9"));
    EXPECT_EQ(bei(formulare[0], 1, 330, 60), QStringLiteral("9"));
    EXPECT_EQ(bei(formulare[0], 1, 289, 60), QStringLiteral("30"));
    EXPECT_EQ(bei(formulare[0], 1, 430, 516), BetragText15(400));
    // without it the same employee's other months
    formulare.clear();
    l16(1, 12, 1, false);
    ASSERT_EQ(formulare.size(), 1);
    EXPECT_EQ(bei(formulare[0], 1, 430, 516), BetragText15(0));
    EXPECT_EQ(bei(formulare[0], 1, 330, 60), QStringLiteral("12"));
    EXPECT_TRUE(dlg.vollstaendig()) << dlg.abweichungen().join('\n').toStdString();
}

TEST_F(L16Test, DateienBelegtOderBeschaedigt) {
    fixtur(2016);
    QFile::remove(pfad(QStringLiteral("FIRMA.ABR")));
    dlg.nachricht(QStringLiteral("Abrechnungsdatei wird gerade verwendet"));
    l16(1, 12);
    EXPECT_EQ(neu, 0);
    EXPECT_EQ(zeilen().size(), 7);  // the head only

    fixtur(2016);
    QFile::remove(pfad(QStringLiteral("FIRMA.PER")));
    dlg.nachricht(QStringLiteral("Personaldatei wird gerade verwendet"));
    l16(1, 12);
    EXPECT_TRUE(formulare.isEmpty());
    EXPECT_TRUE(dlg.vollstaendig()) << dlg.abweichungen().join('\n').toStdString();

    // sums too large for the stored form end the report with the error, no form
    fixtur(2016);
    A a = Monatsabrechnung{3, 2016, 1}.satz();
    const std::uint8_t gross[6] = {255, 0, 0, 0, 0, 0x7F};
    std::memcpy(a.bytes().data() + A::OffBrutto, gross, 6);
    A b = a;
    b.setSchluessel(3, 2016, 2, 0);
    abrechnungen({a, b});
    EXPECT_THROW(l16(1, 12, 3), LohnFehler);
    EXPECT_THROW(l16(1, 12), LohnFehler);
    EXPECT_TRUE(formulare.isEmpty());
}

TEST_F(L16Test, DerDispatcherKenntDenSchreiber) {
    fixtur(2016);
    StandardBerichtsschreiber().LohnzettelL16(QStringLiteral("FIRMA"), QStringLiteral("ABR"), 1, 12, 2016, true, 3, 1,
                                              31, false, Berichtsoptionen{});
    ASSERT_EQ(formulare.size(), 1);
    EXPECT_EQ(bei(formulare[0], 1, 70, 130), T("Älter"));
}

}  // namespace
