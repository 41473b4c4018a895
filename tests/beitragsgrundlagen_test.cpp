// The contribution bases report against a golden work file in both editions, its line rules,
// files in use, and the main window's hidden command that leads to it through the options
// window and the dispatcher.
#include "editions/Ausgabeparameter.h"
#include "output/TDruckShowForm.h"
#include "platform/Fehler.h"
#include "reports/Beitragsgrundlagen.h"
#include "reports/Druckdispatcher.h"
#include "shell/THauptmenue.h"
#include "store/Dienstgeberdatensatz.h"
#include "store/Globale.h"
#include "store/Satzdatei.h"
#include "support/Ausgabename.h"
#include "support/Berichtsumwandlung.h"
#include "support/DruOptOrdner.h"
#include "support/Listenordner.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QListView>

namespace {

QString T(const char* s) { return QString::fromUtf8(s); }

using A = Abrechnungsdatensatz;
using P = Personaldatensatz;

P mitarbeiter(std::int32_t nr, const char* vorname, const char* name, const char* svnr, const char* gruppe) {
    P p;
    p.setPersNr(nr);
    p.setText("Vorname", T(vorname));
    p.setText("FamName", T(name));
    p.setText("SVNr", T(svnr));
    p.setText("Beitragsgruppe", T(gruppe));
    return p;
}

A grundlagen(std::int32_t nr, std::int32_t jahr, std::int32_t monat, long double laufend, long double sz,
             std::int32_t teil = 0) {
    A a;
    a.setSchluessel(nr, jahr, monat, teil);
    a.setZahl("SVBeitragsgrundlage", laufend);
    a.setZahl("SVBeitragsGrundlageSonderzahlung", sz);
    return a;
}

class BeitragsgrundlagenTest : public Listenordner {
protected:
    // Anna: months 3 and 5 with a partial payroll, one month outside the range, one of the
    // year before; Bernd: deregistered; Clara: no record; Dora: bases that cancel out; Emil:
    // a family name longer than its column.
    void fixtur() {
        P bernd = mitarbeiter(2, "Bernd", "Kraus", "2345010100", "A1");
        bernd.setSchalter("DNabgemeldet", true);
        personal({mitarbeiter(1, "Anna", "Berger", "1234311299", "D1"), bernd,
                  mitarbeiter(3, "Clara", "Lehner", "3456010101", "A1"),
                  mitarbeiter(4, "Dora", "Null", "4567010101", "D1"),
                  mitarbeiter(15, "Emil", "Mustermann-Oberhuber-Lang", "5678010101", "D1")});
        abrechnungen({grundlagen(1, 2016, 5, 2000, 1000), grundlagen(1, 2016, 3, 2000, 0), grundlagen(2, 2016, 4, 1500, 0),
                      grundlagen(1, 2016, 5, 300, 0, 1), grundlagen(1, 2016, 7, 9999, 0),
                      grundlagen(1, 2015, 4, 8888, 0), grundlagen(4, 2016, 2, 500, -500),
                      grundlagen(15, 2016, 6, 1234.56L, 0)});
    }
    void bericht(std::int32_t von = 1, std::int32_t bis = 6) {
        BerichtBeitragsgrundlagen(QStringLiteral("FIRMA"), QStringLiteral("ABR"), von, bis, 2016);
    }
};

class BeitragsgrundlagenAusgabe : public BeitragsgrundlagenTest,
                                  public testing::WithParamInterface<const Ausgabeparameter*> {
protected:
    void SetUp() override {
        BeitragsgrundlagenTest::SetUp();
        ParameterSetzen(*GetParam());
    }
};

TEST_P(BeitragsgrundlagenAusgabe, Golden) {
    fixtur();
    bericht();
    goldenVergleichen(QStringLiteral("beitragsgrundlagen.doc"));
}

INSTANTIATE_TEST_SUITE_P(Ausgaben, BeitragsgrundlagenAusgabe, testing::Values(&Ausgabe2016, &Ausgabe2015), Ausgabename);

TEST_F(BeitragsgrundlagenTest, Zeilenregeln) {
    fixtur();
    bericht();
    const QStringList z = zeilen();
    // the months met, not the range asked for; the partial payroll counts
    const QString anna = z.filter(T("Berger")).value(0);
    EXPECT_EQ(anna, T("              Berger                Anna     1234311299              D1  3- 5/2016      1   "
                      "  4300.00     1000.00"));
    EXPECT_EQ(anna.size(), 113);
    EXPECT_EQ(z.filter(T("Kraus")).size(), 1);        // deregistered, listed
    EXPECT_TRUE(z.filter(T("Lehner")).isEmpty());   // no record
    EXPECT_TRUE(z.filter(T("Null")).isEmpty());     // sums that cancel out
    // a longer name shifts the rest of its line
    EXPECT_EQ(z.filter(T("Oberhuber")).value(0).size(), 113 + 5);
    // the totals hold every sum, the cancelled ones too
    EXPECT_EQ(z[z.size() - 3], T("Gesamtsummen:") + QString(76, u' ') + T("     7534.56      500.00"));

    // a first month after the last: head, column heads and zero totals
    bericht(6, 1);
    const QStringList leer = zeilen();
    EXPECT_EQ(leer.size(), 17);
    EXPECT_EQ(leer[8], T("Beitragsgrundlagennachweis für den Zeitraum: 6 bis 1/2016"));
    EXPECT_EQ(leer[14], T("Gesamtsummen:") + QString(76, u' ') + T("        0.00        0.00"));

    // an empty salutation moves the address one column to the right
    EXPECT_EQ(leer[5], QString(13, u' ') + T("1010 Wien, Ring 1"));
    Dienstgeberangaben.Anrede = T("  ");
    bericht();
    EXPECT_EQ(zeilen()[4], T("Dienstgeber:    Muster Bau GmbH"));
    EXPECT_EQ(zeilen()[5], QString(14, u' ') + T("1010 Wien, Ring 1"));
}

TEST_F(BeitragsgrundlagenTest, DateiBelegtOderAbgerissen) {
    fixtur();
    blockieren(QStringLiteral("FIRMA.PER"));
    schreiben(QStringLiteral("kalm.doc"), "alt");
    dlg.nachricht(T("Personaldatei wird gerade verwendet"));
    bericht();
    EXPECT_EQ(lesen(QStringLiteral("kalm.doc")), QByteArray());
    // the payroll file is tested first
    blockieren(QStringLiteral("FIRMA.ABR"));
    dlg.nachricht(T("Abrechnungsdatei wird gerade verwendet"));
    bericht();
    EXPECT_EQ(lesen(QStringLiteral("kalm.doc")), QByteArray());

    ASSERT_TRUE(QDir().rmdir(pfad("FIRMA.ABR")));
    ASSERT_TRUE(QDir().rmdir(pfad("FIRMA.PER")));
    // an append cut off: the partial record is none, the report is the same
    fixtur();
    bericht();
    const QByteArray vorher = lesen(QStringLiteral("kalm.doc"));
    QFile f(pfad("FIRMA.PER"));
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("xyz");
    f.close();
    bericht();
    EXPECT_EQ(lesen(QStringLiteral("kalm.doc")), vorher);
}

// ---- the hidden main-window command, OK and the viewer -----------------------------------------

class BeitragsgrundlagenBefehl : public DruOptOrdner {
protected:
    void SetUp() override {
        DruOptOrdner::SetUp();
        BerichtDatei = QStringLiteral("kalm.doc");
        berichtsschreiber() = StandardBerichtsschreiber();
        Dienstgeberdatensatz satz;
        satz.setNummer(1);
        satz.setName(QStringLiteral("Muster Bau GmbH"));
        schreiben("FIRMA1.ADR", satz.bytes());
        Satzdatei(QStringLiteral("FIRMA1.PER"), P::Groesse)
            .schreiben({mitarbeiter(1, "Anna", "Berger", "1234311299", "D1")}, QStringLiteral("FIRMA1.TMP"));
        Satzdatei(QStringLiteral("FIRMA1.ABR"), A::Groesse)
            .schreiben({grundlagen(1, 2016, 3, 2000, 500)}, QStringLiteral("FIRMA1.TMA"));
    }
    void TearDown() override {
        Dienstgeberangaben = DienstgeberTexte{};
        DruOptOrdner::TearDown();
    }
};

TEST_F(BeitragsgrundlagenBefehl, VerborgenerKnopfUndHandlerFuehrenZumBericht) {
    THauptmenue w;
    QAction* knopf = w.findChild<QAction*>(QStringLiteral("SpeedButton7"));
    ASSERT_NE(knopf, nullptr);
    EXPECT_FALSE(knopf->isVisible());
    EXPECT_EQ(knopf->toolTip(), T("fällt mit 2003 weg - Beitragsgrundlagennachweis"));

    for (int lauf = 0; lauf < 2; ++lauf) {
        // the window as it stands: neither saved options loaded nor reset
        form->setzeText(QStringLiteral("AbfrageMonatVonEdit"), QStringLiteral("1"));
        form->setzeText(QStringLiteral("AbfrageMonatBisEdit"), QStringLiteral("6"));
        form->setzeText(QStringLiteral("AbfrageJahrEdit"), QStringLiteral("2016"));
        form->setzeSichtbar(QStringLiteral("DBedit"), true);
        if (lauf == 0)
            w.SpeedButton7Click();
        else
            knopf->trigger();
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->text(QStringLiteral("DruckErgebnis")), T("Beitragsgrundlagennachweis"));
        EXPECT_EQ(form->text(QStringLiteral("AbfrageMonatBisEdit")), QStringLiteral("6"));
        for (const char* n : {"DBedit", "DZedit", "KommunalstEdit", "DGACheckBox", "Wochen", "DGABeitrag"})
            EXPECT_FALSE(form->sichtbar(QLatin1String(n))) << n;

        TDruckShowForm* vorher = DruckShowForm;
        form->druckOKClick();
        EXPECT_FALSE(form->isVisible());
        ASSERT_NE(DruckShowForm, vorher);
        EXPECT_EQ(DruckShowForm->SchriftgradComboBox->currentText(), QStringLiteral("10"));
        EXPECT_EQ(DruckShowForm->ListBox1->font().pointSize(), 10);
        const QStringList liste = AngezeigteZeilen(*DruckShowForm);
        EXPECT_EQ(liste.value(0), T("BEITRAGSGRUNDLAGENNACHWEIS"));
        EXPECT_EQ(liste.filter(T("Berger")).size(), 1) << liste.join(u'\n').toStdString();
        DruckShowForm->close();
    }
}

}  // namespace
