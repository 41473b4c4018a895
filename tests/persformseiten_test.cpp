// The employee window's side panels and per-employee files offscreen through the real window:
// notes, folder (with its path on the clipboard), the expense and advance texts, the
// "mehr Felder" panel, the § 68 aid, the code lists and the documents opened through Shell.
#include "editions/Ausgabeparameter.h"
#include "payroll/Abrechnung.h"
#include "payroll/Abrechnungsdaten.h"
#include "payroll/Berechnen.h"
#include "payroll/PersFormSeiten.h"
#include "payroll/TPersForm.h"
#include "platform/Shell.h"
#include "store/Globale.h"
#include "support/PersFormOrdner.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// Sends only a left-button release at local point (1,1), delivered at once through sendEvent, with
// no press before it. That is all the tests need from the labels they click. ASSERT_NE returns
// only from this helper, so a null widget fails the test but the caller goes on.
void klicken(QWidget* w) {
    ASSERT_NE(w, nullptr);
    QMouseEvent e(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// Builds on PersFormOrdner, which supplies form, el, lesen, schreiben, pfad and dlg. Every Shell
// call of the window is recorded in shell_ and never really run.
class PersFormSeiten : public PersFormOrdner {
protected:
    void SetUp() override {
        PersFormOrdner::SetUp();
        // The recorder is installed after the base setup, so every open or start call the window
        // makes lands in shell_.aufrufe.
        shellSetzen(&shell_);
    }
    // Undoes SetUp in reverse and clears the viewer hook that CodelistenUndDokumente installs. The
    // form is destroyed before the edition goes back to Ausgabe2016, so a test that switched to
    // Ausgabe2015 leaves nothing behind.
    void TearDown() override {
        shellSetzen(nullptr);
        PersFormTextdateiZeigen = nullptr;
        form.reset();
        ParameterSetzen(Ausgabe2016);
        PersFormOrdner::TearDown();
    }
    // Sets the personnel number in the model, not through the line edit. The per-employee file
    // names are built from it, e.g. "7" gives DEMO_PersNr_7_Notizen.TXT.
    void nummer(const char* nr) { form->modell().setText(PF::PersNrEdit, QString::fromLatin1(nr)); }
    ShellAufzeichnung shell_;
};

TEST_F(PersFormSeiten, NotizenOrdnerUndFreieTexte) {
    nummer("7");
    // The family name holds path steps, and the expected names below show that only the company
    // code and the number make up the file name.
    form->modell().setText(PF::FamNameEdit, QStringLiteral("../../böse"));  // never part of a path
    // The first click creates the notes file with its heading line ending in CRLF and opens it
    // through Shell exactly once.
    klicken(el("LabelNotizen"));
    const QByteArray notiz = "Meine Notizen zu Personal-Nr. 7 Firma: DEMO: \r\n";
    EXPECT_EQ(lesen(QStringLiteral("DEMO_PersNr_7_Notizen.TXT")), notiz);
    ASSERT_EQ(shell_.aufrufe.size(), 1);
    EXPECT_EQ(shell_.aufrufe[0].art, ShellAufzeichnung::Art::Oeffnen);
    EXPECT_EQ(shell_.aufrufe[0].ziel, QStringLiteral("DEMO_PersNr_7_Notizen.TXT"));
    EXPECT_EQ(el<QLabel>("LabelNotizen")->palette().color(QPalette::WindowText), QColor(128, 0, 0));
    // a second click opens what the user wrote, unchanged
    schreiben(QStringLiteral("DEMO_PersNr_7_Notizen.TXT"), notiz + "eigener Text");
    klicken(el("LabelNotizen"));
    EXPECT_EQ(lesen(QStringLiteral("DEMO_PersNr_7_Notizen.TXT")), notiz + "eigener Text");

    // Cleared so that the folder click is counted on its own.
    shell_.aufrufe.clear();
    klicken(el("LabelOrdner"));
    // The folder is created in the working directory and explorer.exe gets the relative name. The
    // clipboard, in contrast, gets the absolute native path with a trailing separator.
    EXPECT_TRUE(QFileInfo(pfad(QStringLiteral("DEMO_PersNr_7"))).isDir());
    ASSERT_EQ(shell_.aufrufe.size(), 1);
    EXPECT_EQ(shell_.aufrufe[0].art, ShellAufzeichnung::Art::Starten);
    EXPECT_EQ(shell_.aufrufe[0].ziel, QStringLiteral("explorer.exe"));
    EXPECT_EQ(shell_.aufrufe[0].argumente, QStringList{QStringLiteral("DEMO_PersNr_7")});
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QDir::toNativeSeparators(QDir::current().absoluteFilePath(QStringLiteral("DEMO_PersNr_7")) + u'/'));

    // The free texts use a different pattern, DEMO_12_..., without the PersNr_ part used by the
    // notes and the folder.
    nummer("12");
    shell_.aufrufe.clear();
    klicken(el("Label55"));
    klicken(el("Label56"));
    EXPECT_EQ(lesen(QStringLiteral("DEMO_12_Spesen.TXT")), QByteArray("Spesenersatz: "));
    EXPECT_EQ(lesen(QStringLiteral("DEMO_12_Vorschuss.TXT")), QByteArray("Vorschuss: "));
    ASSERT_EQ(shell_.aufrufe.size(), 2);
    EXPECT_EQ(shell_.aufrufe[0].ziel, QStringLiteral("DEMO_12_Spesen.TXT"));
    EXPECT_EQ(shell_.aufrufe[1].ziel, QStringLiteral("DEMO_12_Vorschuss.TXT"));
    // never overwritten
    schreiben(QStringLiteral("DEMO_12_Spesen.TXT"), "Diäten: ");
    klicken(el("Label55"));
    EXPECT_EQ(lesen(QStringLiteral("DEMO_12_Spesen.TXT")), QByteArray("Diäten: "));
    // Passes only if every scripted dialog step was used and none came unexpected; the differences
    // are printed on failure.
    EXPECT_TRUE(dlg.vollstaendig()) << dlg.abweichungen().join(u'\n').toStdString();
}

TEST_F(PersFormSeiten, Ausgabe2015OhneNotizenUndOrdner) {
    // The form is rebuilt after the edition changes, because the panels are checked on a freshly
    // built window; TearDown restores Ausgabe2016.
    form.reset();
    ParameterSetzen(Ausgabe2015);
    form = std::make_unique<TPersForm>();
    EXPECT_EQ(form->findChild<QWidget*>(QStringLiteral("LabelNotizen")), nullptr);
    EXPECT_EQ(form->findChild<QWidget*>(QStringLiteral("LabelOrdner")), nullptr);
    // the free texts of the payslip exist in both editions
    nummer("3");
    klicken(el("Label56"));
    EXPECT_EQ(lesen(QStringLiteral("DEMO_3_Vorschuss.TXT")), QByteArray("Vorschuss: "));
}

TEST_F(PersFormSeiten, MehrFelderUndNachtzuschlag) {
    form->show();
    // Opening the "mehr" panel takes the place of Panel2 in the window.
    QWidget* mehr = el("mehrPanel");
    EXPECT_FALSE(mehr->isVisible());
    el<QAbstractButton>("SpeedButton37")->click();
    EXPECT_TRUE(mehr->isVisible());
    EXPECT_FALSE(el("Panel2")->isVisible());
    for (const char* n : {"BPEND_Edit", "CheckBox32", "UEBMO_Edit", "WERK_Edit", "BSROL_Edit", "PREI_Edit",
                          "ENTW_Edit", "EPAB_CB"})
        EXPECT_TRUE(el(n)->isVisible()) << n;
    // " ? " shows the help links and the information, " X " hides both panels
    klicken(el("Label191"));
    // Label191 hid the menu panel; Label195 shows it again together with the commuter euro
    // information.
    EXPECT_FALSE(el("MenuePanel")->isVisible());
    klicken(el("Label195"));
    EXPECT_TRUE(el("MenuePanel")->isVisible());
    EXPECT_TRUE(el("PendlerEuroInfo")->isVisible());
    klicken(el("Label199"));
    ASSERT_EQ(shell_.aufrufe.size(), 1);
    // Only the end of the target is compared, so the folder in front of the help page does not
    // matter.
    EXPECT_TRUE(shell_.aufrufe[0].ziel.endsWith(QStringLiteral("/Video/Pendlereuro/Pendlereuro.html")));
    klicken(el("Label194"));
    EXPECT_FALSE(mehr->isVisible());
    EXPECT_FALSE(el("PendlerEuroInfo")->isVisible());

    // § 68 aid: 10 hours at 100 % and a rate of 15,00
    PersFormModell& m = form->modell();
    m.setText(PF::Ueberstunden100Edit, QStringLiteral("10"));
    m.setText(PF::StundenlohnEdit, QStringLiteral("15,00"));
    // Label80 opens the aid panel and Label200 takes over its result and closes it. 75,00 is half
    // of 10 × 15,00 = 150,00.
    klicken(el("Label80"));
    EXPECT_TRUE(el("FreibetragNachtzuschlagPanel")->isVisible());
    klicken(el("Label200"));
    EXPECT_EQ(m.text(PF::davonNachtZuschl), QStringLiteral("75,00"));
    EXPECT_FALSE(el("FreibetragNachtzuschlagPanel")->isVisible());
    form->hide();
}

TEST_F(PersFormSeiten, CodelistenUndDokumente) {
    QStringList gezeigt;
    // Replaces the text viewer, so each code list opened is recorded as "file|title" in click
    // order.
    PersFormTextdateiZeigen = [&](const QString& d, const QString& t) { gezeigt << d + u'|' + t; };
    el<QAbstractButton>("SpeedButton36")->click();
    el<QAbstractButton>("SpeedButton35")->click();
    el<QAbstractButton>("SpeedButton34")->click();
    EXPECT_EQ(gezeigt, (QStringList{QStringLiteral("SozialeStellung.txt|INFO: Soziale Stellung"),
                                    QStringLiteral("VersicherungsTraeger.txt|INFO: Versicherungsträger"),
                                    QStringLiteral("ArtLohnzettel.txt|INFO: Art des Lohnzettels (elektronische "
                                                   "Übermittlung)")}));
    // These three labels open PDF files through Shell and make the first three recorded calls.
    klicken(el("Label10"));
    klicken(el("Label176"));
    klicken(el("Label166"));
    const QString frage = QStringLiteral(
        "Soll jetzt das e-SERVICE von Elda zur Ermittlung der richtigen Beitragsgruppe geöffnet werden? "
        "(Internetverbindung erforderlich) - Bei [nein] wird die BEITRAGSGRUPPEN-TABELLE geöffnet!");
    // The two answers are queued in the order of the two SpeedButton29 clicks. "No" opens the
    // local group table (fourth call) and "yes" opens the web service (fifth call).
    dlg.frage(frage, false).frage(frage, true);
    el<QAbstractButton>("SpeedButton29")->click();
    el<QAbstractButton>("SpeedButton29")->click();
    QStringList ziele;
    for (const auto& a : shell_.aufrufe) ziele << a.ziel;
    ASSERT_EQ(ziele.size(), 5);
    EXPECT_EQ(ziele.mid(0, 4), (QStringList{QStringLiteral("HTML/Beitragsgruppen.pdf"),
                                            QStringLiteral("HTML/VersichertenMeldungElda.pdf"),
                                            QStringLiteral("ZQ_Handbuch.pdf"),
                                            QStringLiteral("HTML/Beitragsgruppen.pdf")}));
    EXPECT_TRUE(ziele[4].endsWith(QStringLiteral("/portal27/portal/dgooegkkportal/beitragsgruppenrechner")));
    EXPECT_TRUE(dlg.vollstaendig()) << dlg.abweichungen().join(u'\n').toStdString();
}

// the commuter euro entered in the panel reaches the month computed through the window
TEST_F(PersFormSeiten, PendlereuroDurchDasFenster) {
    // The period 3/2016 is set in the model before Button1 is clicked; the field edits after it
    // are marked as user changes.
    AbrechnungGeladen = false;
    PersFormModell& m = form->modell();
    m.setText(PF::JahrComboBox, QStringLiteral("2016"));
    m.setText(PF::MonatComboBox, QStringLiteral("3"));
    el<QPushButton>("Button1")->click();
    m.setText(PF::FamNameEdit, QStringLiteral("Muster"), Aenderungsquelle::Benutzer);
    m.setText(PF::BeitragsgruppeComboBox, QStringLiteral("D1"), Aenderungsquelle::Benutzer);
    m.setText(PF::GehaltEdit, QStringLiteral("2500"), Aenderungsquelle::Benutzer);
    el<QAbstractButton>("SpeedButton37")->click();
    auto* pendler = el<QLineEdit>("BPEND_Edit");
    pendler->setText(QStringLiteral("240"));
    // QLineEdit::setText does not emit textEdited, so it is emitted by hand to run the window's
    // handling of a user edit.
    emit pendler->textEdited(pendler->text());
    // Clicked only when unchecked, so the box ends up checked whatever its starting state.
    if (!el<QCheckBox>("CheckBox32")->isChecked()) el<QCheckBox>("CheckBox32")->click();

    // h and ohne copy every field and tick of the window's model. h is the expected result, and
    // ohne is the same employee with the commuter euro set to 0.
    PersFormModell h, ohne;
    for (std::size_t i = 0; i < PersFormFeldAnzahl; ++i) {
        const PF f = static_cast<PF>(i);
        for (PersFormModell* x : {&h, &ohne}) {
            x->setText(f, m.text(f));
            x->setAngehakt(f, m.angehakt(f));
        }
    }
    ohne.setText(PF::BPEND_Edit, QStringLiteral("0"));
    for (PersFormModell* x : {&h, &ohne}) {
        // Both copies get the day count TeilGehaltTage and are computed directly with
        // AbrechnungBerechnen, not through the window.
        x->setText(PF::SV_Lohn_TageEdit, TeilGehaltTage);
        AbrechnungBerechnen(*x);
    }

    // The calculate button first stores the new employee, which shows this message.
    dlg.nachricht(QStringLiteral("Datensatz wurde hinzugefügt!"));
    el<QPushButton>("BerechnenButon")->click();
    EXPECT_TRUE(dlg.vollstaendig()) << dlg.protokoll().join(u'\n').toStdString();
    for (PF f : {PF::LohnsteuerBetragEdit, PF::LstGesamt, PF::NettoBetragEdit, PF::AuszahlungsbetragEdit})
        EXPECT_EQ(m.text(f), h.text(f)) << FeldName(f).toStdString();
    // a twelfth of the annual amount comes off the tax
    EXPECT_EQ(m.text(PF::SonstSZLSTEdit), QStringLiteral("-20,00"));
    EXPECT_EQ(ohne.zahl(PF::LstGesamt) - m.zahl(PF::LstGesamt), 20.0L);
    // The panel value survives the computation unchanged.
    EXPECT_EQ(m.text(PF::BPEND_Edit), QStringLiteral("240"));
}

}  // namespace

// With the columns scrolled down, a panel that opens is scrolled into view: its heading and its
// first fields are not hidden above the view (under the header row)
TEST_F(PersFormSeiten, GeoeffnetesPanelWirdSichtbar) {
    form->show();
    // Kept small so that the column area has to scroll.
    form->resize(700, 380);
    auto* spalten = el<QScrollArea>("Spalten");
    QScrollBar* leiste = spalten->verticalScrollBar();
    // Each case pairs the widget that opens a panel with that panel.
    const struct {
        const char* oeffnen;  // button or link
        const char* panel;
    } faelle[] = {
        {"BitBtn1", "DnEldaPanel"},
        {"SpeedButton37", "mehrPanel"},
        {"Label195", "PendlerEuroInfo"},
        {"Label80", "FreibetragNachtzuschlagPanel"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.panel);
        // Pending layout requests are handled first, so the scroll range is current before the bar
        // is moved to its end.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        leiste->setValue(leiste->maximum());
        // Without a real scroll the position check below would prove nothing.
        ASSERT_GT(leiste->value(), 200) << "die Spalten rollen nicht";
        QWidget* knopf = el(f.oeffnen);
        // Buttons are clicked the normal way; labels only react to the release that klicken sends.
        if (auto* b = qobject_cast<QAbstractButton*>(knopf)) b->click();
        else klicken(knopf);
        QWidget* panel = el(f.panel);
        ASSERT_TRUE(panel->isVisible());
        const QRect sicht = spalten->viewport()->rect();
        // The panel's top-left corner is mapped into viewport coordinates, so it can be compared
        // with the visible rectangle.
        const QRect lage(panel->mapTo(spalten->viewport(), QPoint(0, 0)), panel->size());
        EXPECT_TRUE(sicht.contains(lage.topLeft())) << lage.top() << " / " << lage.left();
        // a panel that fits lies whole in the view
        if (lage.height() <= sicht.height()) {
            EXPECT_LE(lage.bottom(), sicht.bottom());
        }
        // Hidden again so that the next case starts from a closed panel.
        panel->hide();
    }
}
