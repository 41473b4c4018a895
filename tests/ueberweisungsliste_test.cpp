// The transfer and booking list and the work and wage confirmation in both editions against
// golden work files, their line rules, the filters, files in use and damaged input.
#include "editions/Ausgabeparameter.h"
#include "output/Bericht.h"
#include "platform/Fehler.h"
#include "reports/Druckdispatcher.h"
#include "reports/Ueberweisungsliste.h"
#include "store/Abrechnungsdatensatz.h"
#include "store/Dienstgeberdatensatz.h"
#include "store/Globale.h"
#include "store/Personaldatensatz.h"
#include "store/Routinen.h"
#include "store/Satzdatei.h"
#include "store/Text1252.h"
#include "support/Ausgabename.h"
#include "support/Listenordner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString T(const char* s) { return QString::fromUtf8(s); }

// label left-aligned in `breite`, amount right-aligned in `feld`
QString Z(const char* label, int breite, const char* betrag, int feld) {
    return T(label).leftJustified(breite) + T(betrag).rightJustified(feld);
}

using A = Abrechnungsdatensatz;
using P = Personaldatensatz;

P mitarbeiter(std::int32_t nr, const char* vorname, const char* name) {
    P p;
    p.setPersNr(nr);
    p.setText("Vorname", T(vorname));
    p.setText("FamName", T(name));
    p.setText("SVNr", QStringLiteral("1234 010180"));
    p.setText("Strasse", T("Hauptstraße 5"));
    p.setGanzzahl("PLZ", 1010);
    p.setText("Ort", T("Wien"));
    p.setText("Beruf", T("Maurer"));
    p.setText("Beitragsgruppe", T("A1"));
    p.setText("EintrittsDatum", T("01.02.2010 - "));
    return p;
}

// a month's payroll record of a salaried employee with an IBAN
A abrechnung(std::int32_t nr, std::int32_t jahr, std::int32_t monat, std::int32_t teil = 0) {
    A a;
    a.setSchluessel(nr, jahr, monat, teil);
    a.setText("FamName", T("Berger"));
    a.setText("Vorname", T("Anna"));
    a.setText("Ort", T("Wien"));
    a.setText("Bank", T("BKAUATWW"));
    a.setText("BankKtoNr", T("AT611904300234573201"));
    a.setGanzzahl("SozialeStellung", 3);
    a.setZahl("Gehalt", 2500);
    a.setZahl("Brutto", 2500);
    a.setZahl("BruttoGesamt", 2500);
    a.setZahl("SV_AbzGes", 452.5L);
    a.setZahl("LohnsteuerBetrag", 312.43L);
    a.setZahl("LstGesamt", 312.43L);
    a.setZahl("NettoBetrag", 1735.07L);
    a.setZahl("Auszahlungsbetrag", 1735.07L);
    return a;
}

class UeberweisungslisteTest : public Listenordner {
protected:
    // The fixture employer for March 2016: one employee of each social position and one of
    // none, payees with an IBAN, an empty one and a blank one, a partial payroll, a cost
    // centre, wage-type slots, an hourly worker, and records that must not count. fuellung:
    // that many records of 2014 behind each record (a large file, the month's records far apart).
    void fixtur(int fuellung = 0) {
        P dora = mitarbeiter(4, "Dora", "Ohnestellung");
        dora.setText("Beruf", T("Reinigung"));
        personal({mitarbeiter(1, "Anna", "Berger"), mitarbeiter(2, "Bernd", "Kraus"), mitarbeiter(3, "Clara", "Lehner"),
                  dora, mitarbeiter(5, "Emil", "Ohnemonat")});

        A anna = abrechnung(1, 2016, 3);
        anna.setGanzzahl("Kostenstelle", 5);
        anna.setZahl("Zulage", 100);
        anna.setZahl("Sonderzahlung", 1250);
        anna.setZahl("SachbezuegeAbre", 150);
        anna.setZahl("Spesenersatz", 120);
        anna.setZahl("Vorschuss", 200);
        anna.setZahl("Krankensch", 20);
        anna.setLohnartenzeile(1, LohnartZeileBauen(T("1"), T("2"), T("Fahrtkosten"), T("150"), true, true, true));
        anna.setLohnartenzeile(2, LohnartZeileBauen(T("7"), T("0"), T("ohne Anzahl"), T("99"), true, true, true));

        // an hourly worker: his salary field holds the hourly base
        A bernd = abrechnung(2, 2016, 3);
        bernd.setText("FamName", T("Kraus"));
        bernd.setText("Vorname", T("Bernd"));
        bernd.setText("BankKtoNr", T("   "));
        bernd.setGanzzahl("SozialeStellung", 2);
        bernd.setZahl("Gehalt", 12);
        bernd.setZahl("LohnNormalstunden", 2076);
        bernd.setZahl("LohnGehaltMehrstunden", 75);
        bernd.setZahl("LohnGehaltUeberstunden50", 180);
        bernd.setZahl("LohnGehaltUeberstunden75", 21);
        bernd.setZahl("LohnGehaltUeberstunden100", 96);
        bernd.setZahl("LohnGehaltUeberstunden200", 48);
        bernd.setZahl("LohnUrlaubstunden", 96);
        bernd.setZahl("LohnFehlstunden", 24);
        bernd.setZahl("SZSVfrei", 10);
        bernd.setZahl("SonstSZ", 300);
        bernd.setZahl("LstSZ", 5.5L);
        bernd.setZahl("SonstSZLST", 1.25L);
        bernd.setZahl("LstGesamt", 319.18L);
        bernd.setZahl("Exekution", 50);
        bernd.setZahl("Auszahlungsbetrag", 1685.07L);
        bernd.setLohnartenzeile(3, LohnartZeileBauen(T("12"), T("2"), T("Schmutzzulage"), T("25"), true, true, true));
        A berndTeil = abrechnung(2, 2016, 3, 1);
        berndTeil.setText("FamName", T("Kraus"));
        berndTeil.setText("Vorname", T("Bernd"));
        berndTeil.setText("BankKtoNr", T("AT022011100000123456"));
        berndTeil.setGanzzahl("SozialeStellung", 2);
        berndTeil.setZahl("Gehalt", 0);
        berndTeil.setZahl("Brutto", 300);
        berndTeil.setZahl("BruttoGesamt", 300);
        berndTeil.setZahl("SV_AbzGes", 54.3L);
        berndTeil.setZahl("LohnsteuerBetrag", 46.75L);
        berndTeil.setZahl("LstGesamt", 46.75L);
        berndTeil.setZahl("NettoBetrag", 198.95L);
        berndTeil.setZahl("Auszahlungsbetrag", 198.95L);
        berndTeil.setLohnartenzeile(1, LohnartZeileBauen(T("12"), T("1"), T("Schmutzzulage"), T("25"), true, true, true));

        A clara = abrechnung(3, 2016, 3);
        clara.setText("FamName", T("Lehner"));
        clara.setText("Vorname", T("Clara"));
        clara.setText("BankKtoNr", QString());
        clara.setText("Bank", QString());
        clara.setGanzzahl("SozialeStellung", 1);
        clara.setZahl("Gehalt", 650);
        clara.setZahl("Brutto", 650);
        clara.setZahl("BruttoGesamt", 650);
        clara.setZahl("SV_AbzGes", 60.45L);
        clara.setZahl("LohnsteuerBetrag", 0);
        clara.setZahl("LstGesamt", 0);
        clara.setZahl("NettoBetrag", 589.55L);
        clara.setZahl("Auszahlungsbetrag", 589.55L);

        // no social position: the wage tax comes from the stored total
        A dora3 = abrechnung(4, 2016, 3);
        dora3.setText("FamName", T("Ohnestellung"));
        dora3.setText("Vorname", T("Dora"));
        dora3.setGanzzahl("SozialeStellung", 0);
        dora3.setZahl("LohnsteuerBetrag", 300);
        dora3.setZahl("LstGesamt", 312.43L);

        A emil = abrechnung(5, 2016, 4);
        A emilVorjahr = abrechnung(5, 2015, 3);
        A fremd = abrechnung(9, 2016, 3);  // no such employee
        QList<A> as;
        for (const A& a : {berndTeil, anna, emil, bernd, fremd, clara, emilVorjahr, dora3}) {
            as << a;
            for (int i = 0; i < fuellung; ++i) as << abrechnung(1 + i % 5, 2014, 3);
        }
        abrechnungen(as);
    }

    // the lines from the one equal to `ab` on
    QStringList ab(const QString& ab) const {
        const QStringList z = zeilen();
        const qsizetype i = z.indexOf(ab);
        return i < 0 ? QStringList{} : z.mid(i);
    }
    // a group block of the booking list: from its title to its closing rule
    QStringList block(const QString& titel) const {
        const QStringList z = ab(titel);
        const qsizetype e = z.indexOf(QString(97, u'='));
        return z.mid(0, e);
    }

    void liste(std::int32_t persNr = 0, std::int32_t kostenstelle = 0, std::int32_t modus = 0,
               const Berichtsoptionen& o = {}, std::int32_t bis = 3) {
        BerichtUeberweisungsliste(QStringLiteral("FIRMA"), QStringLiteral("ABR"), 3, bis, 2016, persNr, kostenstelle,
                                  modus, o);
    }
};

// ---- both editions ----------------------------------------------------------------------

class UeberweisungslisteAusgabe : public UeberweisungslisteTest,
                                  public testing::WithParamInterface<const Ausgabeparameter*> {
protected:
    void SetUp() override {
        UeberweisungslisteTest::SetUp();
        ParameterSetzen(*GetParam());
    }
    bool summen() const { return GetParam()->UeberweisungslisteIBANSummen; }
};

TEST_P(UeberweisungslisteAusgabe, UeberweisungsUndBuchungslisteGolden) {
    fixtur();
    liste();
    goldenVergleichen(QStringLiteral("ueberweisungsliste_%1.doc").arg(GetParam()->ABRECHNUNGSjAHRconst));
}

// a file of some megabytes, the records of the month far apart: the same lists
TEST_P(UeberweisungslisteAusgabe, GrosseDateiGolden) {
    fixtur(300);
    ASSERT_GT(QFileInfo(QStringLiteral("FIRMA.ABR")).size(), 4 << 20);
    liste();
    goldenVergleichen(QStringLiteral("ueberweisungsliste_%1.doc").arg(GetParam()->ABRECHNUNGSjAHRconst));
    liste(2, 0, 1);
    goldenVergleichen(QStringLiteral("arbeitsbestaetigung.doc"));
}

TEST_P(UeberweisungslisteAusgabe, ArbeitsbestaetigungGolden) {
    fixtur();
    liste(2, 0, 1);
    // the same in both editions
    goldenVergleichen(QStringLiteral("arbeitsbestaetigung.doc"));
}

TEST_P(UeberweisungslisteAusgabe, SummenNachIBAN) {
    fixtur();
    liste();
    const QStringList z = zeilen();
    const QString hinweis = T("Bitte beachten Sie auch weitere Zahlungen wie z.B. die Überweisungsliste");
    const qsizetype h = z.indexOf(hinweis);
    ASSERT_GT(h, 0);
    if (summen()) {
        // blank and empty IBAN: Bernd's main payroll and Clara
        EXPECT_EQ(z.mid(h - 4, 4), (QStringList{Z("Summe ohne IBAN  :", 33, "2274.62", 12),
                                                Z("Summe mit IBAN:", 33, "3669.09", 12),
                                                Z("Gesamt:", 33, "5943.71", 12), QString(97, u'=')}));
    } else {
        EXPECT_TRUE(z.filter(T("IBAN  :")).isEmpty());
        // the last entry's rule and empty line, then the note
        EXPECT_EQ(z[h - 2], QString(97, u'='));
        EXPECT_EQ(z[h - 1], QString());
    }

    // no matching record: the head, the four lines with 0.00 in 2016, none in 2015
    abrechnungen({});
    liste();
    const QStringList leer = zeilen();
    EXPECT_EQ(leer.count(Z("Summe mit IBAN:", 33, "0.00", 12)), summen() ? 1 : 0);
    EXPECT_EQ(leer.count(Z("Gesamt:", 33, "0.00", 12)), summen() ? 1 : 0);
    EXPECT_EQ(leer[0], T("ÜBERWEISUNGSLISTE LOHN- / GEHALTSABRECHNUNG"));
    EXPECT_EQ(leer[6], summen() ? Z("Summe ohne IBAN  :", 33, "0.00", 12) : hinweis);
}

INSTANTIATE_TEST_SUITE_P(Ausgaben, UeberweisungslisteAusgabe, testing::Values(&Ausgabe2016, &Ausgabe2015), Ausgabename);

// ---- line rules ---------------------------------------------------------------------------

TEST_F(UeberweisungslisteTest, MehrereMonateNurDerErste) {
    fixtur();
    A april = abrechnung(1, 2016, 4);
    april.setZahl("Auszahlungsbetrag", 999);
    A maerz = abrechnung(1, 2016, 3);
    abrechnungen({maerz, april});
    dlg.nachricht(T("Dieser Bericht wird für einen Abrechnungsmonat erstellt!"));
    liste(0, 0, 0, {}, 6);
    const QStringList z = zeilen();
    EXPECT_EQ(z.filter(T("Personal-Nr:")).size(), 1);
    EXPECT_TRUE(z.filter(T("999.00")).isEmpty());
    EXPECT_EQ(z.filter(T("Abrechnungsmonat:")), (QStringList{T("Abrechnungsmonat:     3 / 2016"),
                                                             T("Abrechnungsmonat: 3 / 2016")}));
}

TEST_F(UeberweisungslisteTest, KostenstelleImTitelUndAlsFilter) {
    fixtur();
    const QString titel = T("F Ü R   K O S T E N S T E L L E   N R. 5");
    const QString u(97, u'_');
    liste(0, 5);
    const QStringList z = zeilen();
    EXPECT_EQ(z.mid(0, 4), (QStringList{T("ÜBERWEISUNGSLISTE LOHN- / GEHALTSABRECHNUNG"), u, titel, u}));
    EXPECT_EQ(z.filter(T("Personal-Nr:")), QStringList{T("Personal-Nr:          1")});
    EXPECT_EQ(ab(T("\fBUCHUNGSLISTE LOHN- / GEHALTSABRECHNUNG")).mid(1, 3), (QStringList{u, titel, u}));
    EXPECT_EQ(z.filter(T("Auszahlung:")).last(), Z("Auszahlung:", 31, "1735.07", 14) + QString(36, u' ') + T("/ 3670"));
    // the confirmation of an employee outside the cost centre has no block and zero totals
    liste(2, 5, 1);
    EXPECT_EQ(zeilen()[2], titel);
    EXPECT_TRUE(zeilen().filter(T("Dienstnehmer:")).isEmpty());
}

TEST_F(UeberweisungslisteTest, GruppenDetailsUndKontierung) {
    fixtur();
    liste();
    const QStringList arbeiter = block(T("A R B E I T E R  Soziale Stellung = 2"));
    ASSERT_FALSE(arbeiter.isEmpty());
    // two slots of code 12 in group 2 give one line; the hourly worker adds no salary
    EXPECT_EQ(arbeiter.filter(T("Lohnart Code")), QStringList{Z("   Lohnart Code  12:  ", 0, "75.00", 14)});
    EXPECT_EQ(arbeiter[4], Z("   Gehalt:", 22, "0.00", 14));
    // groups 1 to 3 take the wage tax of current pay and special payments
    EXPECT_EQ(arbeiter.filter(T("Lohnsteuer:")).first(), Z("Lohnsteuer:", 31, "365.93", 14));
    const QStringList andere = block(T("N I C H T  Z U G E O R D N E T E  Soziale Stellung"));
    EXPECT_EQ(andere.filter(T("Lohnsteuer:")).first(), Z("Lohnsteuer:", 31, "312.43", 14));

    // without the unassigned group's records its block is left out; the others stay with zeros
    fixtur();
    QList<A> ohneDora;
    for (const Datensatz& d : Satzdatei(QStringLiteral("FIRMA.ABR"), A::Groesse).lesen())
        if (d.int32(A::OffPersNr) != 4) ohneDora << A(d);
    abrechnungen(ohneDora);
    Berichtsoptionen o;
    o.LohnartenDetailCheckBox = false;
    o.KontierungCheckBox = false;
    liste(3, 0, 0, o);
    const QStringList z = zeilen();
    EXPECT_TRUE(z.filter(T("N I C H T")).isEmpty());
    EXPECT_EQ(ab(T("A N G E S T E L L T E  Soziale Stellung = 3")).value(2), Z("Bruttobezüge:", 31, "0.00", 14));
    EXPECT_TRUE(z.filter(T("Lohnarten im Detail")).isEmpty());
    EXPECT_TRUE(z.filter(T("Kontierungsvorschlag - Konten")).isEmpty());
    // the total block ends with its rule
    EXPECT_EQ(z[z.size() - 2], QString(97, u'='));
    EXPECT_EQ(z.last(), QString());
}

TEST_F(UeberweisungslisteTest, TeilabrechnungNurInDenSummenDerBestaetigung) {
    fixtur();
    liste();
    EXPECT_EQ(zeilen().filter(T("TEILABRECHNUNG")), QStringList{T("Personal-Nr:          2  TEILABRECHNUNG: 2")});
    liste(2, 0, 1);
    const QStringList z = zeilen();
    EXPECT_EQ(z.filter(T("Dienstnehmer:")).size(), 1);
    EXPECT_EQ(z.filter(T("Bruttobezüge:")), QStringList{Z("Bruttobezüge:", 31, "2800.00", 14)});
}

// ---- files in use, damaged records, the dispatcher ----------------------------------------

TEST_F(UeberweisungslisteTest, DateiBelegtGibtMeldungUndLeerenBericht) {
    fixtur();
    blockieren(QStringLiteral("FIRMA.ABR"));
    for (int modus : {0, 1}) {
        schreiben(QStringLiteral("kalm.doc"), "alt");
        dlg.nachricht(T("Abrechnungsdatei wird gerade verwendet"));
        liste(2, 0, modus);
        EXPECT_EQ(lesen(QStringLiteral("kalm.doc")), QByteArray()) << modus;
    }
    ASSERT_TRUE(QDir().rmdir(pfad("FIRMA.ABR")));
    fixtur();
    blockieren(QStringLiteral("FIRMA.PER"));
    for (int modus : {0, 1}) {
        schreiben(QStringLiteral("kalm.doc"), "alt");
        dlg.nachricht(T("Personaldatei wird gerade verwendet"));
        liste(2, 0, modus);
        EXPECT_EQ(lesen(QStringLiteral("kalm.doc")), QByteArray()) << modus;
    }
}

TEST_F(UeberweisungslisteTest, BeschaedigteDatenLassenDenBerichtLeer) {
    personal({mitarbeiter(1, "Anna", "Berger")});
    // a wage-type slot whose count is no number
    A a = abrechnung(1, 2016, 3);
    a.setLohnartenzeile(1, LohnartZeileBauen(T("1"), T("2,5,5"), T("Fahrt"), T("150"), true, true, true));
    abrechnungen({a});
    schreiben(QStringLiteral("kalm.doc"), "alt");
    EXPECT_THROW(liste(), KonvertierungsFehler);
    EXPECT_EQ(lesen(QStringLiteral("kalm.doc")), QByteArray());

    // text length bytes beyond their field are clamped
    A b = abrechnung(1, 2016, 3);
    b.bytes()[A::OffBank] = char(255);
    abrechnungen({b});
    liste();
    const QString bic = zeilen().filter(T("BIC (BLZ, Bank)")).value(0);
    EXPECT_EQ(bic.size(), 22 + 50);
    EXPECT_TRUE(bic.startsWith(T("BIC (BLZ, Bank)       BKAUATWW")));

    // a sum too large to be stored
    A gross = abrechnung(1, 2016, 3);
    gross.bytes()[A::OffBruttoGesamt] = char(255);
    abrechnungen({gross, gross});
    EXPECT_THROW(liste(), KonvertierungsFehler);
    EXPECT_EQ(lesen(QStringLiteral("kalm.doc")), QByteArray());

    // an append cut off: the partial record is none, the report is the same
    abrechnungen({b});
    liste();
    const QByteArray vorher = lesen(QStringLiteral("kalm.doc"));
    QFile f(pfad("FIRMA.ABR"));
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("xyz");
    f.close();
    liste();
    EXPECT_EQ(lesen(QStringLiteral("kalm.doc")), vorher);
}

TEST_F(UeberweisungslisteTest, DispatcherKenntDenSchreiber) {
    fixtur();
    const Berichtsschreiber s = StandardBerichtsschreiber();
    ASSERT_TRUE(s.Ueberweisungsliste);
    s.Ueberweisungsliste(QStringLiteral("FIRMA"), QStringLiteral("ABR"), 3, 3, 2016, 2, 0, 1, Berichtsoptionen{});
    EXPECT_EQ(zeilen()[0], T("ARBEITS- UND LOHNBESTÄTIGUNG"));
}

}  // namespace
