// The levy dialogs: the DGA grid with its copy-down rule and option files (headless), the DGA
// dialog and the DZ rate table as windows, and the municipal tax declaration run from the options
// window through the modal DGA dialog.
#include "editions/Ausgabeparameter.h"
#include "output/Bericht.h"
#include "platform/Fehler.h"
#include "platform/Shell.h"
#include "reports/Berichtsstarter.h"
#include "reports/DGAdaten.h"
#include "reports/Druckdispatcher.h"
#include "reports/Kommunalsteuer.h"
#include "reports/RueckVerrAV56.h"
#include "reports/TRueckVerrAV56Form.h"
#include "reports/TDGAdatenForm.h"
#include "reports/TDZForm.h"
#include "store/Abrechnungsdatensatz.h"
#include "store/Dienstgeberdatensatz.h"
#include "store/Globale.h"
#include "store/Personaldatensatz.h"
#include "store/Satzdatei.h"
#include "support/DruOptOrdner.h"

#include <QApplication>
#include <QDir>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

QString T(const char* s) { return QString::fromUtf8(s); }
const QString Vorgabe = T("0;0;0;0;0;0;0;0;0;0;0;0;1;1;1;1;1;1;1;1;1;1;1;1;2;2;2;2;2;2;2;2;2;2;2;2;"
                          "5;4;5;4;5;4;5;4;4;5;4;4;0;0;0;0;0;0;0;0;0;0;0;0");

QStringList spalte(const DGAdaten& g, int c) {
    QStringList l;
    for (int m = 1; m <= 12; ++m) l << g.text(DGAdaten::feldNr(c, m));
    return l;
}

// ---- the grid without a window ----------------------------------------------------------------

class DGAGridTest : public Arbeitsordner {
protected:
    void TearDown() override {
        ParameterSetzen(Ausgabe2016);
        Arbeitsordner::TearDown();
    }
    DGAdaten g;
};

TEST_F(DGAGridTest, WeitergabeInDieFolgemonate) {
    g.setzeText(DGAdaten::feldNr(2, 3), T("3"));
    EXPECT_EQ(spalte(g, 2), (QStringList{"1", "1", "3", "3", "3", "3", "3", "3", "3", "3", "3", "3"}));
    g.setzeText(DGAdaten::feldNr(2, 12), T("9"));
    EXPECT_EQ(spalte(g, 2).last(), T("9"));
    EXPECT_EQ(spalte(g, 2)[10], T("3"));
    // weeks and deducted weeks copy nothing
    g.setzeText(DGAdaten::feldNr(4, 3), T("2"));
    EXPECT_EQ(spalte(g, 4), (QStringList{"5", "4", "2", "4", "5", "4", "5", "4", "4", "5", "4", "4"}));
    // January is cleaned: digits, or decimal characters in the amount column; later months as they are
    g.setzeText(DGAdaten::feldNr(1, 1), T("1a2"));
    EXPECT_EQ(spalte(g, 1), QStringList(12, T("12")));
    g.setzeText(DGAdaten::feldNr(3, 1), T("2,5 €"));
    EXPECT_EQ(spalte(g, 3), QStringList(12, T("2,5")));
    g.setzeText(DGAdaten::feldNr(3, 2), T("x"));
    EXPECT_EQ(spalte(g, 3)[11], T("x"));
    g.setzeText(DGAdaten::feldNr(5, 1), T(""));
    EXPECT_EQ(g.text(DGAdaten::feldNr(5, 1)), T("0"));
    EXPECT_THROW(g.werte(), KonvertierungsFehler);
}

TEST_F(DGAGridTest, SpeichernUndLaden) {
    g.speichern(QStringLiteral("FIRMA"));
    EXPECT_EQ(lesen(QStringLiteral("FIRMADGAOpt.dat")), Vorgabe.toLatin1());
    EXPECT_EQ(dateien(), QStringList{T("FIRMADGAOpt.dat")});  // nothing temporary left

    // the stored values, then March's and June's monthly files (liable, weeks, deducted,
    // per week, exempt); a month file spelt "03" is not found
    QStringList werte = Vorgabe.split(u';');
    for (int m = 1; m <= 12; ++m) {
        werte[DGAdaten::feldNr(4, m) - 1] = T("9");
        werte[DGAdaten::feldNr(5, m) - 1] = T("1");
    }
    schreiben(QStringLiteral("FIRMADGAOpt.dat"), werte.join(u';').toLatin1());
    schreiben(QStringLiteral("FIRMA20163DGADruOpt.dat"), "3;4;2;2,5;1");
    schreiben(QStringLiteral("FIRMA20166DGADruOpt.dat"), "6;5;0;3;2");
    schreiben(QStringLiteral("FIRMA201603DGADruOpt.dat"), "7;7;7;7;7");
    DGAdaten neu;
    neu.laden(QStringLiteral("FIRMA"), QStringLiteral("2016"));
    EXPECT_EQ(spalte(neu, 2), (QStringList{"1", "1", "3", "3", "3", "6", "6", "6", "6", "6", "6", "6"}));
    EXPECT_EQ(spalte(neu, 3), (QStringList{"2", "2", "2,5", "2,5", "2,5", "3", "3", "3", "3", "3", "3", "3"}));
    EXPECT_EQ(spalte(neu, 1), (QStringList{"0", "0", "1", "1", "1", "2", "2", "2", "2", "2", "2", "2"}));
    EXPECT_EQ(spalte(neu, 4), (QStringList{"9", "9", "4", "9", "9", "5", "9", "9", "9", "9", "9", "9"}));
    EXPECT_EQ(spalte(neu, 5), (QStringList{"1", "1", "2", "1", "1", "0", "1", "1", "1", "1", "1", "1"}));
    const auto w = neu.werte();
    EXPECT_EQ(w[DGAdaten::feldNr(3, 4) - 1], 2.5L);

    // more than sixty values start again at the first field; fewer leave the rest
    schreiben(QStringLiteral("FIRMADGAOpt.dat"), (Vorgabe + T(";7")).toLatin1());
    DGAdaten wieder;
    wieder.laden(QStringLiteral("FIRMA"), QStringLiteral("2017"));
    EXPECT_EQ(spalte(wieder, 1), QStringList(12, T("7")));
    schreiben(QStringLiteral("FIRMADGAOpt.dat"), "3");
    DGAdaten kurz;
    kurz.laden(QStringLiteral("FIRMA"), QStringLiteral("2017"));
    EXPECT_EQ(spalte(kurz, 1), QStringList(12, T("3")));
    EXPECT_EQ(spalte(kurz, 2), QStringList(12, T("1")));
}

TEST_F(DGAGridTest, GrenzwertBeschriftungJeAusgabe) {
    EXPECT_EQ(DGAdaten::Label24Text(), T("Grenzwert für Dienstgeberabgabe (DGA): € 623,58"));
    ParameterSetzen(Ausgabe2015);
    EXPECT_EQ(DGAdaten::Label24Text(), T("Grenzwert 2014 für Dienstgeberabgabe (DGA): € 592,97"));
}

// ---- the windows ----------------------------------------------------------------------------

// the program's grid back to the form's defaults; the window that shows it keeps showing it
void gridLeeren() {
    DGAdaten& g = DGAdatenGrid();
    auto anzeige = g.geaendert;
    g = DGAdaten();
    g.geaendert = anzeige;
    if (anzeige) anzeige();
}

class AbgabedialogeTest : public DruOptOrdner {
protected:
    void SetUp() override {
        BerichtDatei = QStringLiteral("kalm.doc");
        ExportFuerExcel = false;
        DruOptOrdner::SetUp();
        gridLeeren();
        shellSetzen(&shellDouble);
    }
    void TearDown() override {
        berichtsschreiber() = StandardBerichtsschreiber();
        shellSetzen(nullptr);
        DruOptOrdner::TearDown();
        gridLeeren();
        ParameterSetzen(Ausgabe2016);
        Dienstgeberangaben = DienstgeberTexte{};
    }
    TDGAdatenForm* dga() { return static_cast<TDGAdatenForm*>(form->findChild<QDialog*>("DGAdatenForm")); }
    QLineEdit* edit(int nr) { return dga()->findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(nr)); }
    void klicken(QWidget* w) {
        QMouseEvent e(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }

    ShellAufzeichnung shellDouble;
};

TEST_F(AbgabedialogeTest, DGADialogZeigtGrenzwertEinmalUndGibtWeiter) {
    ASSERT_NE(dga(), nullptr);
    EXPECT_EQ(dga()->windowTitle(), T("  DGA-Daten erfassen"));
    dga()->FormShow();
    dga()->FormShow();
    EXPECT_EQ(dga()->findChild<QLabel*>("Label24")->text(), T("Grenzwert für Dienstgeberabgabe (DGA): € 623,58"));
    EXPECT_LE(dga()->width(), 1366);
    EXPECT_LE(dga()->height(), 768);

    // typing into March of the liable column sets April to December
    QLineEdit* maerz = edit(DGAdaten::feldNr(2, 3));
    maerz->selectAll();
    QKeyEvent taste(QEvent::KeyPress, Qt::Key_4, Qt::NoModifier, T("4"));
    QApplication::sendEvent(maerz, &taste);
    EXPECT_EQ(edit(DGAdaten::feldNr(2, 12))->text(), T("4"));
    EXPECT_EQ(edit(DGAdaten::feldNr(2, 2))->text(), T("1"));

    // leaving an amount field of January to March with a text that is no number: the error box
    edit(DGAdaten::feldNr(3, 2))->setText(T("2,5,1"));
    DGAdatenGrid().setzeText(DGAdaten::feldNr(3, 2), T("2,5,1"));
    dlg.fehler(T("'2,5,1' ist kein gültiger Fließkommawert"));
    QFocusEvent weg(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(edit(DGAdaten::feldNr(3, 2)), &weg);

    // the links open the city's pages
    klicken(dga()->findChild<QLabel*>("Label19"));
    klicken(dga()->findChild<QLabel*>("Label22"));
    ASSERT_EQ(shellDouble.aufrufe.size(), 2);
    EXPECT_EQ(shellDouble.aufrufe[0].ziel, DGAInfoAdresse);
    EXPECT_EQ(shellDouble.aufrufe[1].ziel, DGAErklaerungAdresse);

    // OK writes the option file
    gridLeeren();
    dga()->findChild<QPushButton*>("weiterButton")->click();
    EXPECT_EQ(lesen(QStringLiteral("FIRMA1DGAOpt.dat")), Vorgabe.toLatin1());
    EXPECT_TRUE(dlg.vollstaendig()) << dlg.abweichungen().join(u'\n').toStdString();
}

TEST_F(AbgabedialogeTest, DZTabelleAusDemOptionsfenster) {
    dlg.nachricht(T("Hinweis: Prüfen Sie bitte den für Ihr Bundesland aktuellen DZ-Prozentsatz und setzten diesen ein."));
    BerichtVorbereiten(Berichtsart::LohnsteuerDBDZ, form.get());
    // the DZ button opens the table, modeless beside the options window
    form->findChild<QPushButton*>("DZButton")->click();
    TDZForm* dz = static_cast<TDZForm*>(form->findChild<QDialog*>("DZForm"));
    ASSERT_NE(dz, nullptr);
    EXPECT_TRUE(dz->isVisible());
    EXPECT_FALSE(dz->isModal());
    EXPECT_EQ(dz->windowTitle(), T("  DZ Dienstgeberzuschlag"));
    EXPECT_EQ(dz->findChild<QLabel*>("Label21")->text(), T("Stand 2016"));
    EXPECT_LE(dz->height(), 768);
    // "Wien" writes its rate and closes the table
    klicken(dz->findChild<QLabel*>("LandLabel9"));
    EXPECT_EQ(form->text("DZedit"), T("0,40"));
    EXPECT_FALSE(dz->isVisible());
    form->findChild<QPushButton*>("DZButton")->click();
    klicken(dz->findChild<QLabel*>("LandLabel1"));
    EXPECT_EQ(form->text("DZedit"), T("0,44"));
    form->findChild<QPushButton*>("DZButton")->click();
    klicken(dz->findChild<QLabel*>("WKOLabel"));
    EXPECT_EQ(shellDouble.aufrufe.value(0).ziel, DZWKOAdresse);
    dz->findChild<QPushButton*>("SchliessenButton")->click();
    EXPECT_FALSE(dz->isVisible());
    EXPECT_TRUE(dlg.vollstaendig()) << dlg.abweichungen().join(u'\n').toStdString();
}

TEST_F(AbgabedialogeTest, DZTabelle2015) {
    form.reset();
    ParameterSetzen(Ausgabe2015);
    form = std::make_unique<TDruOptForm>();
    auto* stand = static_cast<TDZForm*>(form->findChild<QDialog*>("DZForm"))->findChild<QLabel*>("Label21");
    EXPECT_EQ(stand->text(), T("Stand 201501"));
    // the edition's narrower place, widened when the font needs more room for the text
    EXPECT_GE(stand->width(), 67);
    EXPECT_GE(stand->width(), stand->sizeHint().width());
}

TEST_F(AbgabedialogeTest, RueckverrechnungC14) {
    RueckVerrAV56Zuruecksetzen();
    // the button is never shown; clicked by code it opens the dialog beside the options window
    form->findChild<QToolButton*>("RueckVerrAV56SpeedButton")->click();
    TRueckVerrAV56Form* r = static_cast<TRueckVerrAV56Form*>(form->findChild<QDialog*>("RueckVerrAV56Form"));
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->isVisible());
    EXPECT_FALSE(r->isModal());
    EXPECT_EQ(r->windowTitle(), T("Rückverrechnung geringf. DN C14"));
    for (const QString& feld : RueckVerrAV56Felder) {
        auto* e = r->findChild<QLineEdit*>(feld);
        ASSERT_NE(e, nullptr) << feld.toStdString();
        EXPECT_EQ(e->text(), T("0"));
        EXPECT_EQ(e->isVisibleTo(r), feld == u"N15gLfdEdit" || feld == u"N15gSZEdit") << feld.toStdString();
    }
    r->findChild<QLineEdit*>("N15gLfdEdit")->setText(T("450,50"));
    EXPECT_EQ(RueckVerrAV56Text(T("N15gLfdEdit")), T("450,50"));
    r->findChild<QPushButton*>("OKButton")->click();
    EXPECT_FALSE(r->isVisible());
    RueckVerrAV56Zuruecksetzen();
}

// The declaration from the options window: the modal DGA dialog, OK in it, then the report with
// the levy table, the option file, the XML file and the landscape hint.
TEST_F(AbgabedialogeTest, ErklaerungMitDGADialog) {
    Personaldatensatz p;
    p.setPersNr(1);
    p.setText("FamName", T("Berger"));
    Satzdatei(QStringLiteral("FIRMA1.PER"), Personaldatensatz::Groesse).schreiben({p}, QStringLiteral("FIRMA1.TMP"));
    Abrechnungsdatensatz a;
    a.setSchluessel(1, 2016, 3, 0);
    a.setZahl("Brutto", 2000);
    Satzdatei(QStringLiteral("FIRMA1.ABR"), Abrechnungsdatensatz::Groesse).schreiben({a}, QStringLiteral("FIRMA1.TMA"));
    schreiben(QStringLiteral("FIRMA120163DGADruOpt.dat"), "3;4;2;2;0");

    auto& s = berichtsschreiber();
    s.FehlendeAbrechnungen = nullptr;
    int angezeigt = 0;
    s.Anzeigen = [&](int, const QString&) { return ++angezeigt > 0; };
    BerichtVorbereiten(Berichtsart::Kommunalsteuererklaerung, form.get());
    form->setzeText(QStringLiteral("AbfrageJahrEdit"), QStringLiteral("2016"));
    form->setzeAngehakt(QStringLiteral("DGACheckBox"), true);
    form->setzeAngehakt(QStringLiteral("ELDADateiCheckBox"), false);

    bool dialogOffen = false;
    QTimer::singleShot(0, [&] {
        dialogOffen = dga()->isVisible() && dga()->isModal();
        dga()->findChild<QPushButton*>("weiterButton")->click();
    });
    dlg.nachricht(QuerformatHinweis());
    form->druckOKClick();
    EXPECT_TRUE(dialogOffen);
    EXPECT_EQ(angezeigt, 1);
    EXPECT_TRUE(dlg.vollstaendig()) << dlg.abweichungen().join(u'\n').toStdString();
    // March from its monthly file: 2 x (4 x 3 - 2) = 20
    const QString bericht = QString::fromLatin1(lesen(QStringLiteral("kalm.doc")));
    EXPECT_TRUE(bericht.contains(QStringLiteral("                0.00            3.00           20.00\r\n")));
    EXPECT_TRUE(existiert(QStringLiteral("FIRMA1DGAOpt.dat")));
    EXPECT_TRUE(existiert(QStringLiteral("XML/FIRMA1_KommSt20160.XML")));
    EXPECT_FALSE(form->isVisible());
}

}  // namespace
