// The sixteen report launchers on the options window: the report key, the controls each shows,
// the period proposals, the loading of the saved options and the main window's commands.
#include "payroll/TPersForm.h"
#include "reports/BerichtStart.h"
#include "reports/Berichtsstarter.h"
#include "reports/Druckdispatcher.h"
#include "reports/DruckOptionen.h"
#include "reports/TDruOptForm.h"
#include "shell/THauptmenue.h"
#include "store/Dienstgeberdatensatz.h"
#include "store/Globale.h"
#include "support/DruOptOrdner.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QSet>

namespace {

const QString DZHinweis = QStringLiteral(
    "Hinweis: Prüfen Sie bitte den für Ihr Bundesland aktuellen DZ-Prozentsatz und setzten diesen ein.");

class StarterTest : public DruOptOrdner {
protected:
    // the messages a launcher shows, expected in the script
    void meldungenErwarten(Berichtsart art) {
        const Berichtsstarter& s = BerichtsstarterZu(art);
        if (!s.meldungVorher.isEmpty()) dlg.nachricht(s.meldungVorher);
        if (!s.meldungNachher.isEmpty()) dlg.nachricht(s.meldungNachher);
    }
    void starten(Berichtsart art) {
        meldungenErwarten(art);
        BerichtVorbereiten(art, form.get());
    }
    // the report-specific controls that are visible now
    QSet<QString> sichtbare() {
        const QSet<QString> fest = {"Label1", "DruckErgebnis", "SpeedButton1", "SpeedButton2", "druckOK", "Abbrechen"};
        QSet<QString> r;
        for (QWidget* w : form->findChildren<QWidget*>()) {
            const QString n = w->objectName();
            if (n.isEmpty() || form->steuer(n) != w || fest.contains(n)) continue;
            if (w->isVisibleTo(form.get())) r.insert(n);
        }
        return r;
    }
};

QSet<QString> menge(std::initializer_list<QStringList> teile) {
    QSet<QString> r;
    for (const QStringList& t : teile)
        for (const QString& n : t) r.insert(n);
    return r;
}

const QStringList Periode = {"AbfrageMonatVonEdit", "VonDLabel", "Label3", "AbfrageMonatBisEdit",
                             "BisDLabel",           "AbfrageJahrEdit", "DatumVorschlagenCheckBox"};
const QStringList PersNr = {"nurEinePersNrEdit", "nurEinePersNrLabel"};
const QStringList Kostenstelle = {"KostenstelleLabel", "KostenstelleEdit", "KostenstellenSpeedButton"};
const QStringList Csv = {"CheckBox1", "CSVimage"};
const QStringList Abgabe = {"DBedit", "DZedit", "DZButton", "KommunalstEdit", "DBlabel", "DZlabel", "KommunalstLabel",
                            "DGACheckBox", "Label4", "Label5", "Label6", "Wochen", "DGAAnzMitarbCBox", "DGABeitrag",
                            "Label7"};
const QStringList Ausland = {"MitAuslandsTaetPar3CheckBox", "AuslandstaetHilfeLabel", "vonTagEdit", "bisTagEdit"};

struct Erwartung {
    Berichtsart art;
    const char* schluessel;
    QSet<QString> sichtbar;
};

QList<Erwartung> erwartungen() {
    return {
        {Berichtsart::Lohnabrechnung, "Lohn- / Gehaltsabrechnung",
         menge({Periode, PersNr, Csv, {"ZeilenEdit", "ZeilenLabel"}})},
        {Berichtsart::Ueberweisungsliste, "Überweisungsliste Lohn- / Gehaltsabrechnung",
         menge({Periode, PersNr, Kostenstelle, {"KontierungCheckBox", "LohnartenDetailCheckBox", "SepaCheckBox"}})},
        {Berichtsart::Arbeitsbestaetigung, "Arbeits- und Lohnbestätigung", menge({Periode, PersNr})},
        {Berichtsart::LohnzettelL16, "JahresLohnzettel mit Formular L16", menge({Periode, PersNr, Ausland})},
        {Berichtsart::LohnzettelELDA, "elektronische Übermittlung Lohnzettel",
         menge({Periode, PersNr, Ausland,
                {"ELDATestDatenCheckBox", "LohnzettelSatzartLabel", "LohnzettelSatzartComboBox"}})},
        {Berichtsart::Lohnkonten, "Lohnkonten", menge({Periode, PersNr, Csv})},
        {Berichtsart::Betriebssummenblatt, "Betriebssummenblatt", menge({Periode, Csv, {"DZedit", "DZlabel", "DZButton"}})},
        {Berichtsart::DienstnehmerZeiten, "Dienstnehmer-Zeiten", menge({Periode})},
        {Berichtsart::UrlaubsZeitkonten, "Urlaubs- und Zeitkonten", menge({PersNr})},
        {Berichtsart::DienstnehmerDaten, "Dienstnehmer-Daten gesamt", {}},
        {Berichtsart::LohnGehaltsliste, "Lohn-Gehaltsliste", {}},
        {Berichtsart::DienstnehmerAdressen, "Dienstnehmer-Adressen", {}},
        {Berichtsart::DienstnehmerGeburtsdaten, "Dienstnehmer-Geburtsdaten", {}},
        {Berichtsart::Beitragsnachweisung, "Beitragsnachweisung",
         menge({Periode, Kostenstelle, Csv,
                {"KontierungCheckBox", "RueckVerr", "ELDADateiCheckBox", "ELDATestDatenCheckBox", "ELDASatzartLabel",
                 "ELDASatzartComboBox", "AufloesAbgabePanel", "AufloesAbgLabel", "AufloesAbgEdit",
                 "AufloesHilfeButton", "MalusArbEdit", "AnzMalusArbEdit", "MalusAngEdit", "AnzMalusAngEdit",
                 "MalusArbLabel", "MalusAngLabel", "unbezUrlLabel", "unbezUrlEdit"}})},
        {Berichtsart::LohnsteuerDBDZ, "Lohnsteuer DB DZ Kommunalsteuer",
         menge({Periode, Kostenstelle, Abgabe,
                {"KontierungCheckBox", "DGAabzugEdit", "DGAabzugLabel", "befreitDGA", "Label2"}})},
        {Berichtsart::Kommunalsteuererklaerung, "Kommunalsteuererklaerung",
         menge({{"BisDLabel", "AbfrageJahrEdit", "DatumVorschlagenCheckBox", "KommunalstEdit", "KommunalstLabel",
                 "DGACheckBox", "ELDADateiCheckBox", "nurStandortEdit", "nurStandortLabel", "SpeedButton3"}})},
    };
}

QStringList fehlendeUndUeberzaehlige(const QSet<QString>& ist, const QSet<QString>& soll) {
    QStringList r;
    for (const QString& n : soll - ist) r << "fehlt " + n;
    for (const QString& n : ist - soll) r << "zuviel " + n;
    r.sort();
    return r;
}

TEST_F(StarterTest, JederStarterZeigtGenauDieSteuerelementeSeinesBerichts) {
    ASSERT_EQ(Berichtsstartertabelle().size(), BerichtsartAnzahl);
    for (const Erwartung& e : erwartungen()) {
        // after each of the two launchers that show the most, so the reset is tested as well
        for (Berichtsart vorher : {Berichtsart::Beitragsnachweisung, Berichtsart::LohnsteuerDBDZ,
                                   Berichtsart::LohnzettelL16, Berichtsart::Kommunalsteuererklaerung}) {
            starten(vorher);
            starten(e.art);
            EXPECT_TRUE(form->isVisible());
            EXPECT_EQ(form->text("DruckErgebnis"), QString::fromUtf8(e.schluessel));
            EXPECT_EQ(fehlendeUndUeberzaehlige(sichtbare(), e.sichtbar), QStringList())
                << e.schluessel << " nach " << BerichtsstarterZu(vorher).schluessel.toStdString();
            EXPECT_EQ(form->text("ELDADateiCheckBox"), e.art == Berichtsart::Kommunalsteuererklaerung
                                                           ? QStringLiteral("XML-Datei erstellen")
                                                           : QStringLiteral("ELDA-Datenträger erstellen"));
        }
    }
}

TEST_F(StarterTest, PositionenDerKostenstelle) {
    starten(Berichtsart::Beitragsnachweisung);
    EXPECT_EQ(form->steuer("KostenstelleEdit")->pos(), QPoint(459, 232));
    EXPECT_EQ(form->steuer("KostenstelleLabel")->pos(), QPoint(357, 235));
    starten(Berichtsart::Ueberweisungsliste);
    EXPECT_EQ(form->steuer("KostenstelleEdit")->pos(), QPoint(152, 208));
    EXPECT_EQ(form->steuer("KostenstellenSpeedButton")->pos(), QPoint(197, 208));
    EXPECT_EQ(form->steuer("LohnartenDetailCheckBox")->pos(), QPoint(152, 233));
    starten(Berichtsart::LohnzettelELDA);
    EXPECT_EQ(form->steuer("LohnzettelSatzartComboBox")->y(), 289);
    EXPECT_EQ(form->steuer("LohnzettelSatzartLabel")->y(), 292);
}

TEST_F(StarterTest, ZeitraumvorschlagAktuellerMonatOderJahr) {
    // first report after start: the clock's month, remembered
    starten(Berichtsart::Lohnabrechnung);
    EXPECT_EQ(form->text("AbfrageMonatVonEdit"), QStringLiteral("3"));
    EXPECT_EQ(form->text("AbfrageMonatBisEdit"), QStringLiteral("3"));
    EXPECT_EQ(LetzterAbrechnungsmonat, 3);
    // after a calculation of July
    LetzterAbrechnungsmonat = 7;
    starten(Berichtsart::Beitragsnachweisung);
    EXPECT_EQ(form->text("AbfrageMonatVonEdit"), QStringLiteral("7"));
    // the wage accounts: 1 to 12, the payslip's line field hidden again
    form->setzeText("AbfrageJahrEdit", QStringLiteral("2015"));
    starten(Berichtsart::Lohnkonten);
    EXPECT_EQ(form->text("AbfrageMonatVonEdit"), QStringLiteral("1"));
    EXPECT_EQ(form->text("AbfrageMonatBisEdit"), QStringLiteral("12"));
    EXPECT_FALSE(form->sichtbar("ZeilenEdit"));
    EXPECT_EQ(form->text("AbfrageJahrEdit"), QStringLiteral("2015"));  // never set by a launcher
    form->setzeText("bisTagEdit", QStringLiteral("15"));
    starten(Berichtsart::LohnzettelL16);
    EXPECT_EQ(form->text("bisTagEdit"), QStringLiteral("31"));
    // no proposal: the months stay as the user left them, the month is still remembered
    form->setzeAngehakt("DatumVorschlagenCheckBox", false);
    form->setzeText("AbfrageMonatVonEdit", QStringLiteral("4"));
    form->setzeText("AbfrageMonatBisEdit", QStringLiteral("6"));
    LetzterAbrechnungsmonat = 0;
    starten(Berichtsart::Lohnabrechnung);
    EXPECT_EQ(form->text("AbfrageMonatVonEdit"), QStringLiteral("4"));
    EXPECT_EQ(form->text("AbfrageMonatBisEdit"), QStringLiteral("6"));
    EXPECT_EQ(LetzterAbrechnungsmonat, 3);
    starten(Berichtsart::Lohnkonten);
    EXPECT_EQ(form->text("AbfrageMonatBisEdit"), QStringLiteral("6"));
}

TEST_F(StarterTest, LaedtDieGespeichertenOptionen) {
    schreiben("FIRMA1DruOpt.dat", "2;3,5;0,3;9;5;1;2,5;4;1,00;6;2,00;3,00;7;11");
    starten(Berichtsart::Lohnabrechnung);
    EXPECT_EQ(form->text("KommunalstEdit"), QStringLiteral("2"));
    EXPECT_EQ(form->text("DGAAnzMitarbCBox"), QStringLiteral("9"));
    EXPECT_EQ(form->text("ZeilenEdit"), QStringLiteral("7"));
    EXPECT_EQ(form->text("befreitDGA"), QStringLiteral("11"));

    // thirteen values: befreitDGA keeps its text
    schreiben("FIRMA1DruOpt.dat", "1;4,5;0,42;1;4;0;2;0;0,00;0;0,00;0,00;6");
    starten(Berichtsart::Lohnabrechnung);
    EXPECT_EQ(form->text("KommunalstEdit"), QStringLiteral("1"));
    EXPECT_EQ(form->text("befreitDGA"), QStringLiteral("11"));

    // too few values: the fields the file does not hold keep their texts
    schreiben("FIRMA1DruOpt.dat", "5;4");
    starten(Berichtsart::Lohnabrechnung);
    EXPECT_EQ(form->text("DBedit"), QStringLiteral("4"));
    EXPECT_EQ(form->text("DZedit"), QStringLiteral("0,42"));
    EXPECT_EQ(form->text("ZeilenEdit"), QStringLiteral("6"));

    // the ELDA wage slips do not load the file
    schreiben("FIRMA1DruOpt.dat", "8;4");
    starten(Berichtsart::LohnzettelELDA);
    EXPECT_EQ(form->text("KommunalstEdit"), QStringLiteral("5"));

    // an empty municipal tax rate: the hint, and the launcher goes on
    schreiben("FIRMA1DruOpt.dat", ";4");
    dlg.nachricht(QStringLiteral("Prüfen Sie bitte die Optionen für den Bericht!"));
    starten(Berichtsart::Lohnkonten);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(StarterTest, FilterLeerenUndExcelAbhaken) {
    form->setzeText("nurEinePersNrEdit", QStringLiteral("12"));
    form->setzeAngehakt("CheckBox1", true);
    form->setzeAngehakt("LohnzettelArt5CheckBox", true);
    starten(Berichtsart::Lohnkonten);
    EXPECT_EQ(form->text("nurEinePersNrEdit"), QStringLiteral("12"));
    EXPECT_TRUE(form->angehakt("CheckBox1"));
    starten(Berichtsart::UrlaubsZeitkonten);
    EXPECT_EQ(form->text("nurEinePersNrEdit"), QString());
    // the employee window proposes its employee after the launcher
    ASSERT_TRUE(BerichtPersonalnummerVorgeben);
    BerichtPersonalnummerVorgeben(QStringLiteral("4"));
    EXPECT_EQ(form->text("nurEinePersNrEdit"), QStringLiteral("4"));
    starten(Berichtsart::LohnsteuerDBDZ);
    EXPECT_FALSE(form->angehakt("CheckBox1"));
    starten(Berichtsart::LohnzettelELDA);
    EXPECT_FALSE(form->angehakt("LohnzettelArt5CheckBox"));
}

TEST_F(StarterTest, HauptfensterBefehleUndHaken) {
    Dienstgeberdatensatz satz;
    satz.setNummer(1);
    schreiben("FIRMA1.ADR", satz.bytes());
    {
        THauptmenue w;
        auto* berichte = w.findChild<QMenu*>(QStringLiteral("Berichte1"));
        ASSERT_NE(berichte, nullptr);
        EXPECT_EQ(berichte->title(), QStringLiteral("Be&richte"));
        QStringList namen;
        for (QAction* a : berichte->actions()) namen << a->objectName();
        EXPECT_EQ(namen.size(), 17);
        EXPECT_EQ(namen.value(2), QStringLiteral("SepaUeberweisung1"));
        QAction* lohnzettel = w.findChild<QAction*>("Lohnzettel1");
        ASSERT_NE(lohnzettel, nullptr);
        EXPECT_EQ(lohnzettel->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
        lohnzettel->trigger();
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->text("DruckErgebnis"), QStringLiteral("Lohn- / Gehaltsabrechnung"));

        // the toolbar button runs the menu command
        w.findChild<QAction*>("Lohnkonten1Knopf")->trigger();
        EXPECT_EQ(form->text("DruckErgebnis"), QStringLiteral("Lohnkonten"));

        // the employee window's report buttons reach the same commands
        ASSERT_TRUE(BerichtStarten);
        dlg.nachricht(DZHinweis);
        BerichtStarten(Berichtsart::LohnsteuerDBDZ);
        EXPECT_EQ(form->text("DruckErgebnis"), QStringLiteral("Lohnsteuer DB DZ Kommunalsteuer"));
        ASSERT_TRUE(TPersForm::Berichtsbefehl());
        TPersForm::Berichtsbefehl()(QStringLiteral("SpeedButton9"));
        EXPECT_EQ(form->text("DruckErgebnis"), QStringLiteral("JahresLohnzettel mit Formular L16"));
        // the account button: the holiday and time accounts of the employee shown
        schreiben("FIRMA1.PER", {});
        schreiben("FIRMA1.ABR", {});
        {
            TPersForm pers;
            PersForm = &pers;
            pers.findChild<QLineEdit*>("PersNrEdit")->setText(QStringLiteral("7"));
            TPersForm::Berichtsbefehl()(QStringLiteral("SpeedButton32"));
            EXPECT_EQ(form->text("DruckErgebnis"), QStringLiteral("Urlaubs- und Zeitkonten"));
            EXPECT_EQ(form->text("nurEinePersNrEdit"), QStringLiteral("7"));
        }
        EXPECT_EQ(PersForm, nullptr);

        // a read error of the options file ends the command with the error box
        QDir().mkdir(pfad("FIRMA1DruOpt.dat"));
        form->hide();
        dlg.fehler(QStringLiteral("I/O-Fehler 5"));
        w.Lohnzettel1Click();
        EXPECT_FALSE(form->isVisible());
    }
    EXPECT_FALSE(BerichtStarten);
    EXPECT_FALSE(TPersForm::Berichtsbefehl());
}

}  // namespace
