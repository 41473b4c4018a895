// The employee window's plausibility rules offscreen through the real window: the contribution
// group on leaving its box (both editions), the refusal of a group without rates by
// "Berechnen", and the smaller rules on the working memory.
#include "editions/Ausgabeparameter.h"
#include "payroll/Berechnen.h"
#include "payroll/Lohnsteuer.h"
#include "payroll/PersFormRegeln.h"
#include "payroll/TPersForm.h"
#include "store/Globale.h"
#include "store/Zahlen.h"
#include "support/PersFormOrdner.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Sends a synthetic FocusOut straight to the widget. sendEvent delivers it at once, so the exit
// rules run before the helper returns, without moving real focus.
void verlassen(QWidget* w) {
    QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w, &e);
}

// These texts are compared exactly with the scripted dialogs, so any change in wording fails the
// rows that expect them.
const QString StdLohnHinweis = QStringLiteral(
    "Prüfen Sie bitte die Checkboxen für \"Gehalt\" oder \"Std-Lohn\" - für die ausgewählte Beitragsgruppe ist "
    "meistens \"Std-Lohn\" zutreffend!");
const QString GehaltHinweis = QStringLiteral(
    "Prüfen Sie bitte die Checkboxen für \"Gehalt\" oder \"Std-Lohn\" - für die ausgewählte Beitragsgruppe ist "
    "meistens \"Gehalt\" zutreffend!");
const QString UmlagenFrage = QStringLiteral(
    "Diese Beitragsgruppe ist von den Umlagen befreit. Soll die Selektion bei den Umlagen jetzt entfernt werden?");

class PersFormRegeln : public PersFormOrdner {
protected:
    // The window is destroyed before the 2016 edition is restored, so a test that switched to 2015
    // does not leave that edition set for later tests.
    void TearDown() override {
        form.reset();
        ParameterSetzen(Ausgabe2016);
        PersFormOrdner::TearDown();
    }
    // The old window goes first, and the new one is built only after the edition is set, so each
    // window is created under the edition the row asks for.
    void neuesFenster(const Ausgabeparameter& p) {
        form.reset();
        ParameterSetzen(p);
        form = std::make_unique<TPersForm>();
    }
    // Types into the editable box's line edit. textEdited is emitted by hand because setText does
    // not emit it.
    void gruppeTippen(const QString& text) {
        auto* c = el<QComboBox>("BeitragsgruppeComboBox");
        c->lineEdit()->setText(text);
        emit c->lineEdit()->textEdited(text);
    }
};

TEST_F(PersFormRegeln, BeitragsgruppeBeimVerlassen) {
    enum Ed { E16, E15 };
    // Each row types a group, leaves the box, and checks the resulting group, ArbeiterCheckBoxNeu,
    // GeringfCheckBox and the levy box. For example, "a1" in 2016 with Gehalt ticked shows the
    // not-available message, falls back to A1 with Arbeiter ticked and then gives the Std-Lohn
    // hint. D3j is kept in 2016 but replaced in 2015. N14 with KU ticked asks the levy question,
    // and yes unticks KU.
    const struct {
        Ed ed;
        const char* getippt;
        bool gehalt;       // "Gehalt" ticked before
        const char* umlage;  // a levy box ticked before, or nullptr
        bool ja;           // answer to the levy question
        bool unbekannt;    // "nicht verfügbar"
        const char* gruppe;
        bool arbeiter, geringf;
        const char* hinweis;  // check-box hint, or nullptr
        bool frage;
    } faelle[] = {
        {E16, "a1", true, nullptr, false, true, "A1", true, false, "S", false},
        {E16, "alte Beitragsgruppen:", false, nullptr, false, true, "A1", true, false, nullptr, false},
        {E16, "Lehrlinge ab 2016:", false, nullptr, false, true, "A1", true, false, nullptr, false},
        {E15, "mehr:", false, nullptr, false, true, "A1", true, false, nullptr, false},
        {E16, "xyz", false, nullptr, false, true, "A1", true, false, nullptr, false},
        {E16, "D3j", true, nullptr, false, false, "D3j", false, false, nullptr, false},
        {E15, "D3j", true, nullptr, false, true, "A1", true, false, "S", false},
        {E16, "A3x", false, nullptr, false, false, "A3x", true, false, nullptr, false},
        {E15, "A3x", false, nullptr, false, true, "A1", true, false, nullptr, false},
        {E16, "-", false, nullptr, false, false, "-", false, false, "G", false},
        {E16, "D1", true, nullptr, false, false, "D1", false, false, nullptr, false},
        {E16, "N14", false, "KU", true, false, "N14", true, true, nullptr, true},
        {E16, "N14", false, nullptr, false, false, "N14", true, true, nullptr, false},
        {E15, "A4y", false, "IE", false, false, "A4y", true, false, nullptr, true},
        {E16, "A4v", false, "NB", true, false, "A4v", true, false, nullptr, true},
    };
    for (const auto& f : faelle) {
        const QString was = QString::fromUtf8(f.getippt) + (f.ed == E15 ? " (2015)" : " (2016)");
        SCOPED_TRACE(was.toStdString());
        // Every row gets a fresh window with all five levies unticked and LK ticked, so rows
        // cannot affect each other. The expected dialogs are scripted before the group is typed.
        neuesFenster(f.ed == E15 ? Ausgabe2015 : Ausgabe2016);
        PersFormModell& m = form->modell();
        m.setAngehakt(PF::AngestellterCheckBox, f.gehalt);
        for (PF u : {PF::KU, PF::SW, PF::WF, PF::IE, PF::NB}) m.setAngehakt(u, false);
        m.setAngehakt(PF::LK, true);
        if (f.umlage) m.setAngehakt(QString::fromLatin1(f.umlage), true);
        if (f.unbekannt) dlg.nachricht(BeitragsgruppeNichtVerfuegbar);
        if (f.hinweis) dlg.nachricht(*f.hinweis == 'S' ? StdLohnHinweis : GehaltHinweis);
        if (f.frage) dlg.frage(UmlagenFrage, f.ja);

        gruppeTippen(QString::fromUtf8(f.getippt));
        verlassen(el("BeitragsgruppeComboBox"));

        // vollstaendig requires every scripted dialog to have appeared. The group is checked both
        // in the model and in the visible box.
        EXPECT_TRUE(dlg.vollstaendig()) << dlg.abweichungen().join(u'\n').toStdString();
        EXPECT_EQ(m.text(PF::BeitragsgruppeComboBox), QString::fromLatin1(f.gruppe));
        EXPECT_EQ(el<QComboBox>("BeitragsgruppeComboBox")->currentText(), QString::fromLatin1(f.gruppe));
        EXPECT_EQ(m.angehakt(PF::ArbeiterCheckBoxNeu), f.arbeiter);
        EXPECT_EQ(m.angehakt(PF::GeringfCheckBox), f.geringf);
        if (f.umlage) {
            EXPECT_EQ(m.angehakt(QString::fromLatin1(f.umlage)), !f.ja);
        }
        EXPECT_TRUE(m.angehakt(PF::LK));  // never touched
        // the box widens only in an edition that adapts its width: there its width after leaving is
        // fixed again, the designed 72 or what its longest item needs
        QWidget* box = el("BeitragsgruppeComboBox");
        EXPECT_EQ(box->minimumWidth() == box->maximumWidth(), f.ed == E16);
        if (f.ed == E16) {
            EXPECT_GE(box->maximumWidth(), 72);
        }
        // A fresh script, so leftovers from one row cannot satisfy or fail the next.
        dlg = SkriptDialoge();
    }
}

TEST_F(PersFormRegeln, InlineErgaenzungAendertDenGetipptenTextNicht) {
    // Without a completer, typing "a1" key by key keeps the lower-case text in the box and in the
    // model instead of completing it to A1.
    auto* c = el<QComboBox>("BeitragsgruppeComboBox");
    EXPECT_EQ(c->completer(), nullptr);
    c->setFocus();
    c->lineEdit()->clear();
    for (QChar ch : QStringLiteral("a1")) {
        QKeyEvent druck(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(c->lineEdit(), &druck);
    }
    EXPECT_EQ(c->currentText(), QStringLiteral("a1"));
    EXPECT_EQ(form->modell().text(PF::BeitragsgruppeComboBox), QStringLiteral("a1"));
}

// "Berechnen" refuses a group without rates, however it got into the box, and stores nothing
TEST_F(PersFormRegeln, BerechnenVerweigertNichtVerfuegbareGruppe) {
    for (const char* gruppe : {"a1", "alte Beitragsgruppen:", "Lehrlinge ab 2016:", "ZZ9"}) {
        SCOPED_TRACE(gruppe);
        // Each case starts from a new window with a new employee for March 2016, so only the group
        // decides whether the command stores anything.
        neuesFenster(Ausgabe2016);
        PersFormModell& m = form->modell();
        m.setText(PF::JahrComboBox, QStringLiteral("2016"));
        m.setText(PF::MonatComboBox, QStringLiteral("3"));
        el<QPushButton>("Button1")->click();
        m.setText(PF::FamNameEdit, QStringLiteral("Muster"), Aenderungsquelle::Benutzer);
        m.setText(PF::GehaltEdit, QStringLiteral("2500"), Aenderungsquelle::Benutzer);
        // as loaded from an old record: no exit rule has seen it
        m.setText(PF::BeitragsgruppeComboBox, QString::fromUtf8(gruppe));
        dlg.nachricht(BeitragsgruppeNichtVerfuegbar);
        el<QPushButton>("BerechnenButon")->click();
        EXPECT_TRUE(dlg.vollstaendig()) << dlg.protokoll().join(u'\n').toStdString();
        // Besides the single message, the record and employee files must stay empty, neither
        // DEMO.SAB nor DEMO.SPE may exist, and the employee share must still read "0".
        EXPECT_TRUE(lesen(QStringLiteral("DEMO.ABR")).isEmpty());
        EXPECT_TRUE(lesen(QStringLiteral("DEMO.PER")).isEmpty());
        EXPECT_FALSE(existiert(QStringLiteral("DEMO.SAB")));
        EXPECT_FALSE(existiert(QStringLiteral("DEMO.SPE")));
        EXPECT_EQ(m.text(PF::BetragDNAnteilEdit), QStringLiteral("0"));
        dlg = SkriptDialoge();
    }
}

TEST_F(PersFormRegeln, SozialeStellung) {
    const QString Lehrling = QStringLiteral(
        "Hinweis: Für Lehrlinge (Feld \"Soziale Stellung\" = 1) sind die Umlagen KU, WF, SW, NB und IE nicht zu "
        "berechen. Prüfen Sie bitte die Einstellungen der Checkboxen für \"Umlagen\".");
    const QString Angestellter = QStringLiteral(
        "Hinweis: Soziale Stellung 3 = Angestellter und Checkbox \"Arbeiter\" angehakt (weiter unten neben der "
        "Beitragsgruppe) ist nicht plausibel.");
    const QString Unplausibel = QStringLiteral(
        "Hinweis: Soziale Stellung ist nicht plausibel. Wählen Sie bitte 1 = Lehrling, 2 = Arbeiter oder 3 = "
        "Angestellte.");
    // The rows share one window, and each sets KU and Arbeiter first. "1" with KU ticked gives the
    // apprentice hint, "01" passes silently and stays as typed, "3" with Arbeiter ticked gives the
    // clerk hint, and "9" or "xy" give the implausible hint and are reset to "2".
    const struct {
        const char* text;
        bool ku, arbeiter;
        QStringList meldungen;
        const char* danach;
    } faelle[] = {
        {"1", true, false, {Lehrling}, "1"},
        {"01", true, false, {}, "01"},
        {"3", false, true, {Angestellter}, "3"},
        {"9", false, false, {Unplausibel}, "2"},
        {"xy", false, false, {Unplausibel}, "2"},
        {"2", true, true, {}, "2"},
    };
    auto* feld = el<QLineEdit>("SozialeStellungEdit");
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        PersFormModell& m = form->modell();
        m.setAngehakt(PF::KU, f.ku);
        m.setAngehakt(PF::ArbeiterCheckBoxNeu, f.arbeiter);
        for (const QString& t : f.meldungen) dlg.nachricht(t);
        m.setText(PF::SozialeStellungEdit, QString::fromLatin1(f.text), Aenderungsquelle::Benutzer);
        verlassen(feld);
        EXPECT_TRUE(dlg.vollstaendig()) << dlg.abweichungen().join(u'\n').toStdString();
        EXPECT_EQ(m.text(PF::SozialeStellungEdit), QString::fromLatin1(f.danach));
        dlg = SkriptDialoge();
    }
}

TEST_F(PersFormRegeln, SVNummerSechzigsterGeburtstag) {
    const QString Hinweis = QStringLiteral(
        "HINWEIS: DB und DZ entfallen für DN ab 60! Checkbox \"DB, DZ frei\" wurde daher angehakt. Bitte überprüfen "
        "Sie die Einstellungen und klicken Sie auf \"Speichern\"!");
    // the clock stands at 5 March 2016
    const struct {
        const char* svnr;
        bool frei;
    } faelle[] = {
        {"1234010190", false},  // born 1990
        {"1234050356", true},   // the 60th birthday is today
        {"1234060356", false},  // tomorrow
        {"1234010130", true},   // 30 means 1930
        {"1234010129", false},  // 29 means 2029
        {"12-34 01.01.30", true},  // filtered to digits first
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.svnr);
        PersFormModell& m = form->modell();
        // The box is unticked and the field emptied first, so writing the number is a change, and
        // the rule sees it in every row.
        m.setAngehakt(PF::ueberSechzigCheckBox, false);
        m.setText(PF::SVNrEdit, QString());
        if (f.frei) dlg.nachricht(Hinweis);
        // also when the program writes it (an employee loaded)
        m.setText(PF::SVNrEdit, QString::fromLatin1(f.svnr));
        EXPECT_TRUE(dlg.vollstaendig()) << dlg.abweichungen().join(u'\n').toStdString();
        EXPECT_EQ(m.angehakt(PF::ueberSechzigCheckBox), f.frei);
        dlg = SkriptDialoge();
    }
}

TEST_F(PersFormRegeln, KleineRegeln) {
    PersFormModell& m = form->modell();
    // MV surcharge: 15,30 x 2,5 % = 0,3825
    m.setText(PF::BMVGbetragEdit, QStringLiteral("15,30"));
    // Button8 writes the surcharge rounded to two decimals.
    el<QPushButton>("Button8")->click();
    EXPECT_EQ(m.text(PF::MVzuschlagEdit), QStringLiteral("0,38"));

    // "auto" of the MV contribution ticks "BMVG"
    m.setAngehakt(PF::BMVGberechnenCheckBox, false);
    m.setAngehakt(PF::BMVGcheckBox, false);
    dlg.nachricht(QStringLiteral("Hinweis: Die Checkbox \"BMVG\" links unten bei den DN-Daten muss ebenfalls aktiviert "
                                 "sein um Beiträge für den Dienstnehmer zu berechnen."))
        .nachricht(QStringLiteral("Die Checkbox \"BMVG\" wird nun für diesen DN aktiviert!"));
    // The click shows both scripted messages and also ticks BMVG.
    el<QCheckBox>("BMVGberechnenCheckBox")->click();
    EXPECT_TRUE(m.angehakt(PF::BMVGcheckBox));

    // AMPFG refund groups: trimmed; a wrong text stays and gives the message
    m.setText(PF::AMPFG_RueckVerrGruppeEdit, QStringLiteral(" N25b "), Aenderungsquelle::Benutzer);
    verlassen(el("AMPFG_RueckVerrGruppeEdit"));
    EXPECT_EQ(m.text(PF::AMPFG_RueckVerrGruppeEdit), QStringLiteral("N25b"));
    dlg.nachricht(QStringLiteral("Die Beitragsgruppe ist nicht gültig! - Geben Sie einen der folgende Werte ein (N25a "
                                 "N25b N25c) oder entfernen Sie alle Zeichen aus dem Feld!"));
    m.setText(PF::AMPFG_RueckVerrGruppe_SZEdit, QStringLiteral("N25d"), Aenderungsquelle::Benutzer);
    verlassen(el("AMPFG_RueckVerrGruppe_SZEdit"));
    EXPECT_EQ(m.text(PF::AMPFG_RueckVerrGruppe_SZEdit), QStringLiteral("N25d"));

    // a remark of 101 characters: the message at each further change, the text stays
    const QString Bemerkung = QStringLiteral("Maximale Textlänge im Feld Bemerkung ist 100 Zeichen!");
    // 100 characters pass silently, while 101 and 102 each show the message once, and the text is
    // kept whole.
    m.setText(PF::BemerkungenEdit, QString(100, u'x'), Aenderungsquelle::Benutzer);
    dlg.nachricht(Bemerkung).nachricht(Bemerkung);
    m.setText(PF::BemerkungenEdit, QString(101, u'x'), Aenderungsquelle::Benutzer);
    m.setText(PF::BemerkungenEdit, QString(102, u'x'), Aenderungsquelle::Benutzer);
    EXPECT_EQ(m.text(PF::BemerkungenEdit).size(), 102);

    // "Arbeiter" left with social position 3
    m.setText(PF::SozialeStellungEdit, QStringLiteral("3"));
    m.setAngehakt(PF::ArbeiterCheckBoxNeu, true);
    dlg.nachricht(QStringLiteral(
        "Hinweis: Soziale Stellung 3 = Angestellter und Checkbox \"Arbeiter\" angehakt ist nicht plausibel."));
    verlassen(el("ArbeiterCheckBoxNeu"));

    // the colours follow "auto" and "Lohnsteuer autom berechnen"
    const QColor knopf = QApplication::palette().color(QPalette::Button);
    const QColor fenster = QApplication::palette().color(QPalette::Base);
    // With automatic tax off, the amount field has the editable Base colour; with it on, it has
    // the Button colour.
    m.setAngehakt(PF::LstBerechnen, false, Aenderungsquelle::Benutzer);
    EXPECT_EQ(el("LohnsteuerBetragEdit")->palette().color(QPalette::Base), fenster);
    m.setAngehakt(PF::LstBerechnen, true, Aenderungsquelle::Benutzer);
    EXPECT_EQ(el("LohnsteuerBetragEdit")->palette().color(QPalette::Base), knopf);
    m.setAngehakt(PF::AMPFGautoCheckBox, false, Aenderungsquelle::Benutzer);
    EXPECT_EQ(el("AMPFG_SVGrundlage_SZEdit")->palette().color(QPalette::Base), fenster);

    // Checks the whole test's script at the end, including the Arbeiter message, which has no
    // check of its own.
    EXPECT_TRUE(dlg.vollstaendig()) << dlg.abweichungen().join(u'\n').toStdString();
}

}  // namespace

// the hidden "Lst TEST" button shows the tariff's wage tax of the salary field
TEST_F(PersFormRegeln, LohnsteuerTestKnopf) {
    form->modell().setText(PF::GehaltEdit, QStringLiteral("2500,00"));
    // The expected text is built from the same tax function and amount formatting, so the test
    // checks the button's wiring and message, not the tax value.
    dlg.nachricht(QStringLiteral("Lohnsteuer für 2500,00: ") + BetragText(LohnsteuerBerechnen(false, 2500.0L, 0)));
    el<QPushButton>("Button29")->click();
    EXPECT_TRUE(dlg.vollstaendig()) << dlg.abweichungen().join(u'\n').toStdString();
}
