// The month's payslips in both layouts against golden work files, the line rules one by one,
// files in use and damaged input, and the check for employees without a payroll record.
#include "editions/Ausgabeparameter.h"
#include "output/Bericht.h"
#include "output/TDruckShowForm.h"
#include "platform/Fehler.h"
#include "reports/FehlendeAbrechnungen.h"
#include "reports/Lohnabrechnung.h"
#include "store/Abrechnungsdatensatz.h"
#include "store/Dienstgeberdatensatz.h"
#include "store/Globale.h"
#include "store/Personaldatensatz.h"
#include "store/Routinen.h"
#include "store/Satzdatei.h"
#include "store/Text1252.h"
#include "store/Gleitzahl6.h"
#include "store/Zahlen.h"
#include "support/Arbeitsordner.h"
#include "support/Firmendateien.h"
#include "support/Golden.h"

#include <QDir>
#include <QFile>
#include <QComboBox>
#include <QListView>
#include <QRegularExpression>

#include <map>

namespace {

QString T(const char* s) { return QString::fromUtf8(s); }
QString Doppel13() { return QString(43, QLatin1Char(' ')) + QString(13, QLatin1Char('=')); }

using A = Abrechnungsdatensatz;
using P = Personaldatensatz;

P mitarbeiter(std::int32_t nr, const char* vorname, const char* name, const char* land, std::int32_t plz) {
    P p;
    p.setPersNr(nr);
    p.setText("Vorname", T(vorname));
    p.setText("FamName", T(name));
    p.setText("Strasse", T("Hauptstraße 5"));
    p.setGanzzahl("PLZ", plz);
    p.setText("Ort", T("Wien"));
    p.setText("AdresseLand", T(land));
    p.setText("EintrittsDatum", T("01.02.2010"));
    return p;
}

A abrechnung(std::int32_t nr, std::int32_t jahr, std::int32_t monat, std::int32_t teil = 0) {
    A a;
    a.setSchluessel(nr, jahr, monat, teil);
    a.setText("Bank", T("BKAUATWW"));
    a.setText("BankKtoNr", T("AT611904300234573201"));
    a.setText("Beitragsgruppe", T("D1"));
    a.setGanzzahl("SozialeStellung", 3);
    a.setZahl("Gehalt", 2500);
    a.setZahl("Brutto", 2500);
    a.setZahl("BruttoGesamt", 2500);
    a.setZahl("SVBeitragsgrundlage", 2500);
    a.setZahl("SV_AbzGes", 452.5L);
    a.setZahl("GrundlageLST", 2047.5L);
    a.setZahl("LohnsteuerBetrag", 312.43L);
    a.setZahl("LstGesamt", 312.43L);
    a.setZahl("NettoBetrag", 1735.07L);
    a.setZahl("Auszahlungsbetrag", 1735.07L);
    a.setZahl("BMVGbetrag", 38.25L);
    return a;
}

class LohnabrechnungTest : public Arbeitsordner {
protected:
    void SetUp() override {
        Arbeitsordner::SetUp();
        MusterfirmaEinrichten();
    }
    void TearDown() override {
        ParameterSetzen(Ausgabe2016);
        Arbeitsordner::TearDown();
        Dienstgeberangaben = DienstgeberTexte{};
    }

    void personal(const QList<P>& ps) {
        FirmenpersonalSchreiben(ps);
    }
    void abrechnungen(const QList<A>& as) {
        FirmenabrechnungenSchreiben(as);
    }

    // The fixture employer: three employees, a main payroll and two partial payrolls in
    // March 2016, account movements before and after, the line rules of both layouts.
    void fixtur() {
        P anna = mitarbeiter(1, "Anna", "Berger", "", 1010);
        anna.setSchalter("weiblich", true);
        P bernd = mitarbeiter(2, "Bernd", "Kraus", "D", 1234);
        bernd.setSchalter("DNabgemeldet", true);
        P clara = mitarbeiter(3, "Clara", "Ohnemonat", "D-", 1234);
        personal({anna, bernd, clara});

        A vorjahr = abrechnung(1, 2015, 12);
        vorjahr.setZahl("UrlaubsKontoTage", 25);
        vorjahr.setZahl("ZeitKontoStd", 4.5L);
        A jaenner = abrechnung(1, 2016, 1);
        jaenner.setZahl("UrlaubsKontoTage", -2);
        jaenner.setZahl("ZeitKontoStd", 1.25L);

        A haupt = abrechnung(1, 2016, 3);
        haupt.setZahl("UrlaubsKontoTage", -1);
        haupt.setZahl("ZeitKontoStd", 2);
        haupt.setGanzzahl("SV_Lohn_Tage", 30);
        haupt.setZahl("Zulage", 100);
        haupt.setText("Bemerkungen", T("Zulage für die Bauleitung im Projekt Nordbahnhof, Abschnitt 3"));
        haupt.setLohnartenzeile(1, LohnartZeileBauen(T("1"), T("2"), T("Fahrtkosten"), T("150"), true, true, true));
        haupt.setLohnartenzeile(2, LohnartZeileBauen(T("7"), T("0"), T("ohne Anzahl"), T("99"), true, true, true));
        haupt.setZahl("Spesenersatz", 120);
        haupt.setZahl("Vorschuss", 200);
        haupt.setZahl("Freibetr", 40);
        haupt.setZahl("SVFreibetrag", 12.5L);

        A teil2 = abrechnung(1, 2016, 3, 1);
        teil2.setZahl("Gehalt", 0);
        teil2.setZahl("Brutto", 300);
        teil2.setZahl("BruttoGesamt", 300);
        teil2.setZahl("SV_AbzGes", 54.3L);
        teil2.setZahl("LohnsteuerBetrag", 40);
        teil2.setZahl("LstSZ", 5.5L);
        teil2.setZahl("SonstSZLST", 1.25L);
        teil2.setZahl("LstGesamt", 46.75L);
        teil2.setZahl("NettoBetrag", 198.95L);
        teil2.setZahl("Auszahlungsbetrag", 198.95L);
        teil2.setZahl("ZeitKontoStd", 0.5L);
        A teil3 = abrechnung(1, 2016, 3, 2);
        teil3.setZahl("Gehalt", 0);
        teil3.setZahl("Brutto", 100);
        teil3.setZahl("BruttoGesamt", 100);
        teil3.setZahl("SV_AbzGes", 18.1L);
        teil3.setZahl("LohnsteuerBetrag", 0);
        teil3.setZahl("LstGesamt", 0);
        teil3.setZahl("NettoBetrag", 81.9L);
        teil3.setZahl("Auszahlungsbetrag", 81.9L);

        A april = abrechnung(1, 2016, 4);
        april.setZahl("UrlaubsKontoTage", -5);

        A b = abrechnung(2, 2016, 3);
        b.setGanzzahl("SozialeStellung", 2);
        b.setZahl("Gehalt", 2000);
        b.setZahl("Stundenlohn", 12);
        b.setZahl("Ueberstunden50", 10);
        b.setZahl("LohnGehaltUeberstunden50", 180);
        b.setZahl("Ueberstunden100", 4);
        b.setZahl("LohnGehaltUeberstunden100", 96);
        b.setZahl("davonNachtZuschl", 48);
        b.setZahl("Mehrstunden", 5);
        b.setZahl("MehrstdSatz", 15);
        b.setZahl("LohnGehaltMehrstunden", 75);
        b.setZahl("MehrstdZuschlag", 25);
        b.setZahl("Sonderzahlung", 1234567.89L);
        b.setText("SonderZlg", T("Urlaubszuschuss"));
        b.setZahl("SVBeitragsGrundlageSonderzahlung", 2000);
        b.setZahl("SonstSZLST", -50);
        b.setZahl("NormArbeitszeit", 58);
        b.setZahl("Freibetr", 100);
        b.setSchalter("Alleinverdiener", true);
        b.setZahl("GrundlLstSZ", 1880);
        b.setZahl("LstSZ", 112.8L);
        b.setZahl("ServiceEntgelt_eCard", 10.4L);
        b.setZahl("Exekution", -5);
        b.setZahl("Krankensch", 20);
        b.setZahl("Zukunftssicherung", 1234.5L);  // wider than its field of 6
        b.setZahl("AuslPensDG", 30);
        b.setZahl("Spesenersatz", -10);
        b.setZahl("Vorschuss", -10);
        b.setZahl("SachbezuegeAbre", 150);

        A clara2015 = abrechnung(3, 2015, 3);
        abrechnungen({vorjahr, jaenner, haupt, teil2, b, teil3, april, clara2015});
        schreiben(QStringLiteral("FIRMA_1_Spesen.TXT"), nach1252(T("Fahrt Linz 12.03.\r\nFahrt Graz 20.03.")));
    }

    QString golden(const QString& name) const {
        return QStringLiteral(ZQ_GOLDEN_ORDNER "/") + name;
    }
    // compares the work file with the golden file; ZQ_GOLDEN_SCHREIBEN=1 writes it anew
    void goldenVergleichen(const QString& name) {
        GoldenVergleichen(lesen(QStringLiteral("kalm.doc")), name);
    }
    QStringList zeilen() const { return aus1252(lesen(QStringLiteral("kalm.doc"))).split(QStringLiteral("\r\n")); }

    void bericht(std::int32_t persNr = 0, const QString& zeilenEdit = QStringLiteral("6"), bool excel = false) {
        Berichtsoptionen o;
        o.ZeilenEdit = zeilenEdit;
        o.ExportFuerExcel = excel;
        BerichtLohnabrechnung(QStringLiteral("FIRMA"), QStringLiteral("ABR"), 3, 3, 2016, persNr, o);
    }
};

TEST_F(LohnabrechnungTest, TextlayoutGolden) {
    fixtur();
    bericht();
    goldenVergleichen(QStringLiteral("lohnabrechnung_text.doc"));
}

TEST_F(LohnabrechnungTest, SemikolonlayoutGolden) {
    fixtur();
    bericht(0, QStringLiteral("6"), true);
    goldenVergleichen(QStringLiteral("lohnabrechnung_csv.doc"));
}

// The 2015 edition: Bernd's e-card fee follows the place of "SV-Freibeträge:", his negative
// advance prints no line (in either layout).
TEST_F(LohnabrechnungTest, Ausgabe2015Golden) {
    ParameterSetzen(Ausgabe2015);
    fixtur();
    bericht();
    goldenVergleichen(QStringLiteral("lohnabrechnung_text_2015.doc"));
    bericht(0, QStringLiteral("6"), true);
    goldenVergleichen(QStringLiteral("lohnabrechnung_csv_2015.doc"));
}

TEST_F(LohnabrechnungTest, ECardZeileUndVorschussJeAusgabe) {
    const QString eCard = T("Service-Entgelt e-Card:                    -       10.40");
    const QString grundlage = T("SV-Beitragsgrundlage lfd:                        2500.00");
    const QString netto = T("NettoBetrag:                                     1735.07");
    const QString svFrei = T("SV-Freibeträge:") + QString(23, QLatin1Char(' ')) + T("12.50");
    for (const Ausgabeparameter* p : {&Ausgabe2016, &Ausgabe2015}) {
        ParameterSetzen(*p);
        const bool ab2016 = p == &Ausgabe2016;
        for (const bool mitSVFreibetrag : {false, true}) {
            for (const long double vorschuss : {-10.0L, 25.0L}) {
                personal({mitarbeiter(5, "Eva", "Test", "", 1010)});
                A a = abrechnung(5, 2016, 3);
                a.setZahl("ServiceEntgelt_eCard", 10.4L);
                a.setZahl("SVFreibetrag", mitSVFreibetrag ? 12.5L : 0);
                a.setZahl("Vorschuss", vorschuss);
                abrechnungen({a});
                const std::string fall = std::to_string(p->ABRECHNUNGSjAHRconst) + (mitSVFreibetrag ? " SV-frei " : " ")
                                         + std::to_string(double(vorschuss));

                bericht(5);
                const QStringList z = zeilen();
                ASSERT_EQ(z.count(eCard), 1) << fall;
                const qsizetype e = z.indexOf(eCard);
                if (ab2016) {
                    EXPECT_EQ(z[e - 2], netto) << fall;
                    EXPECT_EQ(z[e - 1], Doppel13()) << fall;
                    EXPECT_EQ(z[z.indexOf(grundlage) - 1], mitSVFreibetrag ? svFrei : QString()) << fall;
                } else {
                    EXPECT_EQ(z[e - 1], mitSVFreibetrag ? svFrei : QString()) << fall;
                    EXPECT_EQ(z[e + 1], grundlage) << fall;
                    EXPECT_EQ(z[z.indexOf(netto) + 1], Doppel13()) << fall;
                    EXPECT_NE(z[z.indexOf(netto) + 2], eCard) << fall;
                }
                const bool gezeigt = vorschuss > 0 || ab2016;
                EXPECT_EQ(z.filter(T("Vorschuss:")).size(), gezeigt ? 1 : 0) << fall;

                bericht(5, QStringLiteral("6"), true);
                EXPECT_EQ(zeilen().filter(T("Vorschuss ;;;; -")).size(), gezeigt ? 1 : 0) << fall;
                EXPECT_EQ(zeilen().filter(T("Service-Entgelt e-Card ;;;;-       10.40")).size(), 1) << fall;
            }
        }
    }
}

TEST_F(LohnabrechnungTest, MehrereMonateNurDerErste) {
    fixtur();
    dlg.nachricht(T("Monats-Lohnzettel werden jeweils nur für einen Abrechnungsmonat erstellt!"));
    BerichtLohnabrechnung(QStringLiteral("FIRMA"), QStringLiteral("ABR"), 3, 5, 2016, 0, Berichtsoptionen{});
    const QStringList z = zeilen();
    EXPECT_EQ(z.filter(QStringLiteral("Abrechnungsmonat: 4")).size(), 0);
    EXPECT_EQ(z.filter(QStringLiteral("Abrechnungsmonat: 3 / 2016")).size(), 4);
}

TEST_F(LohnabrechnungTest, SeitenUndTeilabrechnungen) {
    fixtur();
    bericht();
    const QByteArray d = lesen(QStringLiteral("kalm.doc"));
    EXPECT_TRUE(d.startsWith("\r\nFirma Muster Bau GmbH\r\n"));
    EXPECT_EQ(d.count('\f'), 1);  // only Bernd's main payslip begins a page
    EXPECT_TRUE(d.contains("\r\n\f\r\nFirma Muster Bau GmbH\r\n"));
    const QStringList z = zeilen();
    EXPECT_EQ(z.filter(T("A B R E C H N U N G - T E I L : ")).size(), 2);
    EXPECT_EQ(z.indexOf(T("A B R E C H N U N G - T E I L : 2")) + 0 > 0, true);
    // the totals after the third record cover all three
    const int s3 = int(z.indexOf(T("S U M M E N - bis Abrechnung-Teil 3")));
    ASSERT_GT(s3, 0);
    EXPECT_EQ(z[s3 + 2], T("Brutto Gesamtbetrag:                             2900.00"));
    EXPECT_EQ(z[s3 + 4], T("Lohnsteuer Gesamtbetrag:                          359.18"));
    EXPECT_EQ(z[s3 + 6], T("Auszahlungsbetrag gesamt:                        2015.92"));
    // holiday and time accounts: the month and everything up to it, partial payrolls included
    EXPECT_EQ(z.filter(T("Urlaub   :       -1.00 Gesamt:        22.00")).size(), 3);
    EXPECT_EQ(z.filter(T("Zeitkonto:        2.50 Gesamt:         8.25")).size(), 3);
}

TEST_F(LohnabrechnungTest, AdressregelUndLeerzeilen) {
    struct Fall { const char* land; std::int32_t plz; const char* zeile; };
    const Fall faelle[] = {
        {"", 1010, "     A-1010 Wien"},     {"D", 1234, "     D-01234 Wien"}, {"D", 12345, "     D-12345 Wien"},
        {"D-", 1234, "     D--01234 Wien"}, {"D ", 99, "     D -099 Wien"},  {"CH", 8000, "     CH-8000 Wien"},
    };
    for (const Fall& f : faelle) {
        personal({mitarbeiter(5, "Eva", "Test", f.land, f.plz)});
        abrechnungen({abrechnung(5, 2016, 3)});
        bericht(5);
        EXPECT_EQ(zeilen()[12], T(f.zeile)) << f.land;
    }
    // ZeilenEdit: N empty lines around the address; 0 and 1 give one
    for (int n : {0, 1, 6, 99}) {
        bericht(5, QString::number(n));
        const QStringList z = zeilen();
        const int leer = std::max(1, n);
        EXPECT_EQ(z[3 + leer], T("     Herrn")) << n;
        EXPECT_EQ(z[7 + leer], QString()) << n;
        EXPECT_EQ(z[7 + 2 * leer], T("L O H N - / G E H A L T S A B R E C H N U N G")) << n;
    }
}

TEST_F(LohnabrechnungTest, ZeilenEditAusserhalbDesBereichs) {
    fixtur();
    for (const char* text : {"100", "1000000", "-1", "abc", ""}) {
        schreiben(QStringLiteral("kalm.doc"), "alter Bericht");
        try {
            bericht(0, T(text));
            ADD_FAILURE() << text;
        } catch (const KonvertierungsFehler& e) {
            EXPECT_EQ(e.text(), QStringLiteral("'%1' ist kein gültiger Integerwert").arg(T(text)));
        }
        EXPECT_EQ(lesen(QStringLiteral("kalm.doc")), QByteArray()) << text;
    }
}

TEST_F(LohnabrechnungTest, DateiBelegtGibtMeldungUndLeerenBericht) {
    fixtur();
    // a directory in place of the file makes it unopenable
    ASSERT_TRUE(QFile::rename(pfad("FIRMA.ABR"), pfad("ABR.weg")));
    ASSERT_TRUE(QDir().mkdir(pfad("FIRMA.ABR")));
    schreiben(QStringLiteral("kalm.doc"), "alt");
    dlg.nachricht(T("Abrechnungsdatei wird gerade verwendet"));
    bericht();
    EXPECT_EQ(lesen(QStringLiteral("kalm.doc")), QByteArray());
    dlg.nachricht(T("Abrechnungsdatei wird gerade verwendet"));
    EXPECT_FALSE(PruefeFehlendeAbrechnungen(QStringLiteral("FIRMA"), QStringLiteral("ABR"), 3, 3, 2016, 0, 1));
    EXPECT_EQ(lesen(QStringLiteral("kalm.doc")), QByteArray());

    ASSERT_TRUE(QDir().rmdir(pfad("FIRMA.ABR")));
    ASSERT_TRUE(QFile::rename(pfad("ABR.weg"), pfad("FIRMA.ABR")));
    ASSERT_TRUE(QFile::remove(pfad("FIRMA.PER")));
    ASSERT_TRUE(QDir().mkdir(pfad("FIRMA.PER")));
    dlg.nachricht(T("Personaldatei wird gerade verwendet"));
    bericht();
    dlg.nachricht(T("Personaldatei wird gerade verwendet"));
    EXPECT_FALSE(PruefeFehlendeAbrechnungen(QStringLiteral("FIRMA"), QStringLiteral("ABR"), 3, 3, 2016, 0, 0));
    EXPECT_EQ(lesen(QStringLiteral("kalm.doc")), QByteArray());
}

TEST_F(LohnabrechnungTest, BeschaedigteDatenLassenDenBerichtLeer) {
    fixtur();
    // a wage-type slot whose count is no number
    A a = abrechnung(1, 2016, 3);
    a.setLohnartenzeile(1, LohnartZeileBauen(T("1"), T("2,5,5"), T("Fahrt"), T("150"), true, true, true));
    abrechnungen({a});
    schreiben(QStringLiteral("kalm.doc"), "voriger Bericht");  // e.g. the list of the check before
    try {
        bericht();
        ADD_FAILURE();
    } catch (const KonvertierungsFehler&) {
    }
    EXPECT_EQ(lesen(QStringLiteral("kalm.doc")), QByteArray());

    // text length bytes beyond their field are clamped
    A b = abrechnung(1, 2016, 3);
    b.bytes()[A::OffBank] = char(255);
    b.bytes()[A::OffBemerkungen] = char(255);
    abrechnungen({b});
    bericht();
    EXPECT_EQ(zeilen().filter(T("BIC (BLZ/Bank): BKAUATWW")).size(), 1);

    // an append cut off: the partial record is none, the report is the same
    const QByteArray vorher = lesen(QStringLiteral("kalm.doc"));
    QFile f(pfad("FIRMA.ABR"));
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("xyz");
    f.close();
    bericht();
    EXPECT_EQ(lesen(QStringLiteral("kalm.doc")), vorher);
}

TEST_F(LohnabrechnungTest, SeitendateienImSemikolonlayout) {
    fixtur();
    // advance text with a final line end: the amount starts on the next line
    schreiben(QStringLiteral("FIRMA_1_Vorschuss.TXT"), "Vorschuss 1.3.\r\n");
    bericht(1, QStringLiteral("6"), true);
    const QByteArray d = lesen(QStringLiteral("kalm.doc"));
    EXPECT_TRUE(d.contains("Fahrt Linz 12.03.\r\nFahrt Graz 20.03. ;;;;      120.00\r\n"));
    EXPECT_TRUE(d.contains("Vorschuss 1.3.\r\n;;;; -      200.00\r\n"));
    // without a final line end it continues the text's last line
    schreiben(QStringLiteral("FIRMA_1_Vorschuss.TXT"), "Vorschuss 1.3.");
    bericht(1, QStringLiteral("6"), true);
    EXPECT_TRUE(lesen(QStringLiteral("kalm.doc")).contains("Vorschuss 1.3.;;;; -      200.00\r\n"));
    // without the expense file: the label and then the amount
    QFile::remove(pfad("FIRMA_1_Spesen.TXT"));
    bericht(1, QStringLiteral("6"), true);
    EXPECT_TRUE(lesen(QStringLiteral("kalm.doc")).contains("\r\nSpesenersatz\r\n ;;;;      120.00\r\n"));
}

// ---- employees without a payroll record ----------------------------------------------------

TEST_F(LohnabrechnungTest, FehlendeAbrechnungenListeUndFrage) {
    P lang = mitarbeiter(7, "Max", "Mustermann-Oberhuber-Niederleit", "", 1010);
    P abgemeldet = mitarbeiter(9, "Ida", "Weg", "", 1010);
    abgemeldet.setSchalter("DNabgemeldet", true);
    personal({mitarbeiter(3, "Eva", "Drei", "", 1010), mitarbeiter(4, "Nur", "Teil", "", 1010), lang, abgemeldet,
              mitarbeiter(8, "Alt", "Vorjahr", "", 1010)});
    abrechnungen({abrechnung(4, 2016, 5, 1), abrechnung(8, 2015, 5)});
    dlg.frage(T("HINWEIS: Für die Dienstnehmer mit Personal Nr.: 3, 7, 8,  wurde im Zeitraum 5/2016 keine "
                "Abrechnung erfasst! DETAILS ANZEIGEN ?"),
              false);
    EXPECT_TRUE(PruefeFehlendeAbrechnungen(QStringLiteral("FIRMA"), QStringLiteral("ABR"), 5, 5, 2016, 0, 0));
    const QByteArray erwartet = nach1252(T(
        "Für folgende nicht abgemeldete Dienstnehmer wurde im Zeitraum 5/2016 keine Abrechnung erfasst!\r\n"
        "\r\n"
        "Personal-Nr. Name                           Ein-/Austrittsdatum\r\n"
        "----------------------------------------------------------------------------------------------\r\n"
        "           3 Drei                           01.02.2010\r\n"
        "           7 Mustermann-Oberhuber-Niederleit 01.02.2010\r\n"
        "           8 Vorjahr                        01.02.2010\r\n"));
    EXPECT_EQ(lesen(QStringLiteral("kalm.doc")), erwartet);

    // a single deregistered employee is examined; from the employee window without "HINWEIS: "
    dlg.frage(T("Für die Dienstnehmer mit Personal Nr.: 9,  wurde im Zeitraum 1-12/2016 keine Abrechnung "
                "erfasst! DETAILS ANZEIGEN ?"),
              false);
    PruefeFehlendeAbrechnungen(QStringLiteral("FIRMA"), QStringLiteral("ABR"), 1, 12, 2016, 9, 1);

    // nobody missing: a box only from the employee window. Before a report the work file is
    // left empty for the report; the employee window's check leaves its list head there
    PruefeFehlendeAbrechnungen(QStringLiteral("FIRMA"), QStringLiteral("ABR"), 5, 5, 2016, 4, 0);
    EXPECT_EQ(lesen(QStringLiteral("kalm.doc")), QByteArray());
    dlg.nachricht(T("Im ausgewählten Zeitraum wurden für alle Dienstnehmer Abrechnungen erfasst."));
    PruefeFehlendeAbrechnungen(QStringLiteral("FIRMA"), QStringLiteral("ABR"), 5, 5, 2016, 4, 1);
    EXPECT_EQ(lesen(QStringLiteral("kalm.doc")), erwartet.left(erwartet.indexOf("           3")));
}

// Many employees, the first ones without a payslip of the month, some with a partial payroll:
// a payslip per employee in the employee file's order, each followed by its partial payroll,
// in both layouts.
TEST_F(LohnabrechnungTest, JederMitarbeiterInDateireihenfolgeMitTeilabrechnung) {
    QList<P> ps;
    QList<A> as;
    for (std::int32_t nr = 1; nr <= 50; ++nr) {
        P p = mitarbeiter(nr, "Eva", nr % 3 ? "Muster" : "Beispiel", nr % 5 ? "" : "D", 1010 + nr);
        p.setSchalter("weiblich", nr % 2 == 0);
        ps << p;
        for (std::int32_t monat = 1; monat <= 4; ++monat) {
            // employees 1 to 3 have no payroll in March
            if (monat == 3 && nr <= 3)
                continue;
            A a = abrechnung(nr, 2016, monat);
            a.setZahl("UrlaubsKontoTage", nr % 4 - 1);
            a.setZahl("Zulage", nr * 10);
            as << a;
            if (monat == 3 && nr % 7 == 0) {
                A t = abrechnung(nr, 2016, 3, 1);
                t.setZahl("Brutto", 300 + nr);
                as << t;
            }
        }
    }
    personal(ps);
    abrechnungen(as);
    QByteArrayList erwartet;
    for (std::int32_t nr = 4; nr <= 50; ++nr) {
        erwartet << QByteArray::number(nr);
        if (nr % 7 == 0) erwartet << QByteArray::number(nr);
    }
    for (const bool excel : {false, true}) {
        bericht(0, QStringLiteral("6"), excel);
        const QByteArray d = lesen(QStringLiteral("kalm.doc"));
        // a new page before every payslip but the report's first (47 employees have one)
        EXPECT_FALSE(d.startsWith('\f')) << excel;
        EXPECT_EQ(d.count('\f'), 46) << excel;
        const QByteArray marke = excel ? QByteArrayLiteral("PersonalNr ;") : QByteArrayLiteral("PersonalNr: ");
        QByteArrayList nummern;
        for (const QByteArray& z : d.split('\n'))
            if (z.startsWith(marke)) nummern << z.mid(marke.size()).trimmed();
        EXPECT_EQ(nummern, erwartet) << excel;
        EXPECT_EQ(d.count("A B R E C H N U N G - T E I L"), 7) << excel;
    }
}

// The holiday and time accounts of a payslip on a file of some megabytes whose records lie in
// no order: the month's movement and everything up to the month (not the later months nor the
// next year), each summed as stored in file order (the rounding depends on that order), for the
// employees of the employee file in its order.
TEST_F(LohnabrechnungTest, KontenSummenInDateireihenfolge) {
    QList<A> as;
    std::uint32_t zufall = 5;
    const auto naechste = [&] { return zufall = zufall * 1103515245u + 12345u; };
    for (std::int32_t jahr = 2014; jahr <= 2017; ++jahr)
        for (std::int32_t monat = 1; monat <= 12; ++monat)
            for (std::int32_t nr = 1; nr <= 60; ++nr) {
                const std::uint32_t z = naechste() >> 8;
                A a = abrechnung(nr, jahr, monat);
                // amounts of many magnitudes, so the stored sums round, and many zeros
                const long double urlaub =
                    z % 3 == 0 ? 0 : (long double)(z % 100000) / 7.0L * ((z % 5) ? 1 : 1e6L);
                a.setZahl("UrlaubsKontoTage", urlaub);
                a.setZahl("ZeitKontoStd", -urlaub / 3);
                as << a;
            }
    // the records shuffled, so no employee's or month's records stand together
    for (qsizetype i = as.size() - 1; i > 0; --i) as.swapItemsAt(i, qsizetype(naechste() >> 8) % (i + 1));
    QList<P> ps;
    for (std::int32_t nr = 60; nr >= 1; nr -= 2) ps << mitarbeiter(nr, "Eva", "Muster", "", 1010);
    personal(ps);
    abrechnungen(as);
    ASSERT_GT(QFileInfo(QStringLiteral("FIRMA.ABR")).size(), 4 << 20);

    // the sums made here from the records as they were written, in the same order
    struct Konto {
        long double urlaubMonat = 0, zeitMonat = 0, urlaubGesamt = 0, zeitGesamt = 0;
    };
    std::map<std::int32_t, Konto> konten;
    for (const A& a : as) {
        if (a.Jahr() > 2016 || (a.Jahr() == 2016 && a.Monat() > 5)) continue;
        Konto& k = konten[a.PersNr()];
        const long double urlaub = a.gleitzahl(A::OffUrlaubsKontoTage), zeit = a.gleitzahl(A::OffZeitKontoStd);
        if (a.Jahr() == 2016 && a.Monat() == 5) {
            k.urlaubMonat = Gleitzahl6Runden(k.urlaubMonat + urlaub);
            k.zeitMonat = Gleitzahl6Runden(k.zeitMonat + zeit);
        }
        k.urlaubGesamt = Gleitzahl6Runden(k.urlaubGesamt + urlaub);
        k.zeitGesamt = Gleitzahl6Runden(k.zeitGesamt + zeit);
    }
    QStringList erwartet;
    for (const P& p : ps) {
        const Konto& k = konten[p.PersNr()];
        erwartet << T("Urlaub   :") + FestBreite(k.urlaubMonat, 12, 2) + T(" Gesamt: ") + FestBreite(k.urlaubGesamt, 12, 2)
                 << T("Zeitkonto:") + FestBreite(k.zeitMonat, 12, 2) + T(" Gesamt: ") + FestBreite(k.zeitGesamt, 12, 2);
    }
    Berichtsoptionen o;
    o.ZeilenEdit = QStringLiteral("6");
    BerichtLohnabrechnung(QStringLiteral("FIRMA"), QStringLiteral("ABR"), 5, 5, 2016, 0, o);
    QStringList konto = zeilen().filter(QRegularExpression(QStringLiteral("^(Urlaub   :|Zeitkonto:)")));
    EXPECT_EQ(konto, erwartet);
}

TEST_F(LohnabrechnungTest, FehlendeAbrechnungenInEinerGrossenDatei) {
    // a large payroll file: the records of the period lie at its start and its end, the rest is
    // of another year
    personal({mitarbeiter(3, "Eva", "Drei", "", 1010), mitarbeiter(4, "Nur", "Teil", "", 1010),
              mitarbeiter(5, "Max", "Fuenf", "", 1010)});
    QList<A> as{abrechnung(5, 2016, 5)};
    const A anderesJahr = abrechnung(3, 2015, 5);
    while (qint64(as.size()) * A::Groesse < (qint64(17) << 20)) as << anderesJahr;
    as << abrechnung(4, 2016, 5);
    abrechnungen(as);
    dlg.frage(T("HINWEIS: Für die Dienstnehmer mit Personal Nr.: 3,  wurde im Zeitraum 5/2016 keine "
                "Abrechnung erfasst! DETAILS ANZEIGEN ?"),
              false);
    EXPECT_TRUE(PruefeFehlendeAbrechnungen(QStringLiteral("FIRMA"), QStringLiteral("ABR"), 5, 5, 2016, 0, 0));
}

TEST_F(LohnabrechnungTest, FehlendeAbrechnungenJaZeigtListe) {
    zqTestApp();
    personal({mitarbeiter(3, "Eva", "Drei", "", 1010)});
    abrechnungen({});
    const QString frage = T("Für die Dienstnehmer mit Personal Nr.: 3,  wurde im Zeitraum 5/2016 keine "
                            "Abrechnung erfasst! DETAILS ANZEIGEN ?");
    // before a report: the list is shown, the box follows, then the list closes
    dlg.frage(T("HINWEIS: ") + frage, true).nachricht(T("    Liste schließen und weiter zum Bericht ...   "));
    PruefeFehlendeAbrechnungen(QStringLiteral("FIRMA"), QStringLiteral("ABR"), 5, 5, 2016, 0, 0);
    ASSERT_NE(DruckShowForm, nullptr);
    EXPECT_FALSE(DruckShowForm->isVisible());
    EXPECT_EQ(DruckShowForm->ListBox1->model()->rowCount(), 5);
    EXPECT_EQ(DruckShowForm->SchriftgradComboBox->currentText(), QStringLiteral("10"));
    EXPECT_EQ(DruckShowForm->ListBox1->font().pointSize(), 10);
    // from the employee window the list stays open
    dlg.frage(frage, true);
    PruefeFehlendeAbrechnungen(QStringLiteral("FIRMA"), QStringLiteral("ABR"), 5, 5, 2016, 0, 1);
    EXPECT_TRUE(DruckShowForm->isVisible());
    DruckShowForm->close();
}

TEST_F(LohnabrechnungTest, FehlendeAbrechnungenAusDemDienstnehmerfenster) {
    personal({mitarbeiter(3, "Eva", "Drei", "", 1010)});
    abrechnungen({abrechnung(3, 2016, 5)});
    for (const auto& [monat, jahr] : {std::pair{"", "2016"}, std::pair{"5", ""}}) {
        dlg.nachricht(T("Wählen Sie bitte vorher einen Abrechnungszeitraum aus!"));
        FehlendeAbrechnungenImMonatPruefen(T(monat), T(jahr));
    }
    dlg.nachricht(T("Im ausgewählten Zeitraum wurden für alle Dienstnehmer Abrechnungen erfasst."));
    FehlendeAbrechnungenImMonatPruefen(T("5"), T("2016"));
    dlg.frage(T("Für die Dienstnehmer mit Personal Nr.: 3,  wurde im Zeitraum 6/2016 keine Abrechnung erfasst! "
                "DETAILS ANZEIGEN ?"),
              false);
    FehlendeAbrechnungenImMonatPruefen(T("6"), T("2016"));
}

TEST(ZeitraumText, EinMonatUndZeitraum) {
    EXPECT_EQ(ZeitraumText(5, 5, 2016), QStringLiteral("5/2016"));
    EXPECT_EQ(ZeitraumText(1, 12, 2016), QStringLiteral("1-12/2016"));
}

} // namespace
