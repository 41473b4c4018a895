// The calculator dialogs offscreen, launched from the employee window: built from their
// control tables with a receiver behind every button, window-modal children of the employee
// window, bound to their models (the partial salary's day field is the window's day count),
// results taken over into the window's working memory, and bad input that keeps the dialog
// open and takes nothing over.
#include "payroll/Abrechnungsdaten.h"
#include "payroll/Berechnen.h"
#include "payroll/Rechnerstart.h"
#include "payroll/TPersForm.h"
#include "payroll/TSonderzahlungForm.h"
#include "payroll/TTagesLohnsteuerForm.h"
#include "payroll/TTeilGehaltForm.h"
#include "payroll/TUrlaubsAbfindungForm.h"
#include "platform/Shell.h"
#include "support/Bedienelemente.h"
#include "support/PersFormOrdner.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString Fliesskomma = QStringLiteral("'%1' ist kein gültiger Fließkommawert");

void tippen(QLineEdit* e, const QString& text) {
    e->selectAll();
    for (QChar c : text) {
        QKeyEvent druck(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(e, &druck);
    }
}

void verlassen(QWidget* w, Qt::FocusReason grund = Qt::TabFocusReason) {
    QFocusEvent e(QEvent::FocusOut, grund);
    QCoreApplication::sendEvent(w, &e);
}

class Rechnerfenster : public PersFormOrdner {
protected:
    void SetUp() override {
        PersFormOrdner::SetUp();
        TeilGehaltTage = QStringLiteral("30");
        form->show();
    }
    void TearDown() override {
        shellSetzen(nullptr);
        Rechnerdialog::kalenderOeffnen() = nullptr;
        PersFormOrdner::TearDown();
    }
    template <typename T = QWidget>
    static T* in(QWidget* dialog, const char* name) {
        T* w = dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    template <typename T>
    bool gezeigt() const {
        T* d = form->findChild<T*>();
        return d && d->isVisible();
    }
    void periodeUndName() {
        auto& m = form->modell();
        m.setText(PF::MonatComboBox, QStringLiteral("2"));
        m.setText(PF::JahrComboBox, QStringLiteral("2016"));
        m.setText(PF::FamNameEdit, QStringLiteral("Muster"));
    }
    // every control of a dialog shows a number, never an infinite value
    static void keinUnendlich(QWidget* dialog) {
        for (QLineEdit* e : dialog->findChildren<QLineEdit*>()) {
            EXPECT_FALSE(e->text().contains(QLatin1String("inf"), Qt::CaseInsensitive)) << e->objectName().toStdString();
            EXPECT_FALSE(e->text().contains(QLatin1String("nan"), Qt::CaseInsensitive)) << e->objectName().toStdString();
        }
    }
};

}  // namespace

TEST_F(Rechnerfenster, JederKnopfHatEinenEmpfaenger) {
    TPersForm* f = form.get();
    for (QDialog* d : std::initializer_list<QDialog*>{TeilGehaltFormVon(f), SonderzahlungFormVon(f),
                                                      UrlaubsAbfindungFormVon(f), TagesLohnsteuerFormVon(f)}) {
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->parentWidget(), f);
        const QByteArray bild = qgetenv("ZQ_RECHNER_BILD");  // pictures to look at the layout
        if (!bild.isEmpty()) {
            d->show();
            d->grab().save(QString::fromLocal8Bit(bild) + d->objectName() + QStringLiteral(".png"));
            d->hide();
        }
        EXPECT_GE(d->findChildren<QPushButton*>().size(), 3);
        BedienelementePruefen(d, {});
    }
    // created once: a second look finds the same dialog
    EXPECT_EQ(TeilGehaltFormVon(f), f->findChild<TTeilGehaltForm*>());
}

TEST_F(Rechnerfenster, TeilgehaltUeberDasFenster) {
    auto& m = form->modell();
    m.setText(PF::GehaltEdit, QStringLiteral("2500,00"));
    m.setText(PF::SV_Lohn_TageEdit, QStringLiteral("0"));
    el<QPushButton>("SpeedButton30")->click();
    auto* d = form->findChild<TTeilGehaltForm*>();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->windowModality(), Qt::WindowModal);  // over the employee window, taking input
    EXPECT_EQ(QApplication::activeModalWidget(), d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Gehalt berechnen"));
    EXPECT_TRUE(in(d, "Tage_MonatEdit")->isHidden());
    auto* tage = in<QLineEdit>(d, "TageEdit");
    auto* ergebnis = in<QLineEdit>(d, "GehaltEdit");
    EXPECT_EQ(in<QLineEdit>(d, "MonatsGehaltEdit")->text(), QStringLiteral("2500,00"));
    EXPECT_EQ(tage->text(), QStringLiteral("30"));

    // the day field is the window's day count
    tippen(tage, QStringLiteral("12"));
    EXPECT_EQ(TeilGehaltTage, QStringLiteral("12"));
    dlg.nachricht(QStringLiteral("Anzahl Tage ist nicht plausibel"));
    tippen(tage, QStringLiteral("45"));
    EXPECT_EQ(tage->text(), QStringLiteral("30"));
    tippen(tage, QStringLiteral("12"));

    in<QPushButton>(d, "Button1")->click();
    EXPECT_EQ(ergebnis->text(), QStringLiteral("1000,00"));

    // a result that is no number: the message, the dialog stays, nothing taken over
    tippen(ergebnis, QStringLiteral("1,2,3"));
    dlg.fehler(Fliesskomma.arg(QStringLiteral("1,2,3")));
    in<QPushButton>(d, "Button2")->click();
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(m.text(PF::GehaltEdit), QStringLiteral("2500,00"));
    // letters in the salary: the message and the result keeps its text
    tippen(in<QLineEdit>(d, "MonatsGehaltEdit"), QStringLiteral("abc"));
    dlg.fehler(Fliesskomma.arg(QStringLiteral("abc")));
    in<QPushButton>(d, "Button1")->click();
    EXPECT_EQ(ergebnis->text(), QStringLiteral("1,2,3"));
    // leaving the result filters it
    tippen(ergebnis, QStringLiteral("1000x"));
    verlassen(ergebnis);
    EXPECT_EQ(ergebnis->text(), QStringLiteral("1000"));

    in<QPushButton>(d, "Button2")->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(m.text(PF::GehaltEdit), QStringLiteral("1000"));
    EXPECT_EQ(el<QLineEdit>("GehaltEdit")->text(), QStringLiteral("1000"));

    // "SV-Lst.Tage" typed in the window is the calculator's day count at the next opening
    auto* svTage = el<QLineEdit>("SV_Lohn_TageEdit");
    svTage->clear();
    tippen(svTage, QStringLiteral("17"));
    el<QPushButton>("SpeedButton30")->click();
    EXPECT_EQ(tage->text(), QStringLiteral("17"));
    in<QPushButton>(d, "Button3")->click();
    EXPECT_FALSE(d->isVisible());
}

TEST_F(Rechnerfenster, SonderzahlungNurNachDerFrage) {
    const QString frage = QStringLiteral(
        "Zur Berechnung der Sonderzahlung muss die akutelle Abrechnung berechnet und gespeichert werden. - Wollen Sie "
        "die Abrechnung jetzt speichern?");
    dlg.frage(frage, false);
    el<QPushButton>("SpeedButton31")->click();
    EXPECT_FALSE(gezeigt<TSonderzahlungForm>());

    // "Ja": the compute command runs (here it refuses without an employee), then the dialog
    dlg.frage(frage, true).nachricht(QStringLiteral("Selektieren Sie bitte vor der Berechnung Monat, Jahr und Dienstnehmer!"));
    form->modell().setText(PF::JahressechstelEdit, QStringLiteral("4800"));
    el<QPushButton>("SpeedButton31")->click();
    auto* d = form->findChild<TSonderzahlungForm*>();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(in<QLineEdit>(d, "BruttoDurchschnittEdit")->text(), QStringLiteral("2400,00"));
    EXPECT_EQ(in<QLineEdit>(d, "AnzahlMonateEdit")->text(), QStringLiteral("12"));

    // the box chooses which base is an input
    auto* box = in<QCheckBox>(d, "DurchschnittCheckBox");
    EXPECT_TRUE(box->isChecked());
    EXPECT_FALSE(in(d, "BruttoLfdEditBeschriftung")->isEnabled());
    EXPECT_TRUE(in(d, "BruttoDurchschnittEditBeschriftung")->isEnabled());
    box->click();
    EXPECT_TRUE(in(d, "BruttoLfdEditBeschriftung")->isEnabled());
    EXPECT_FALSE(in(d, "BruttoDurchschnittEditBeschriftung")->isEnabled());
    EXPECT_EQ(in(d, "BruttoLfdEdit")->palette().color(QPalette::Base), RechnerFarbePflicht());
    tippen(in<QLineEdit>(d, "BruttoLfdEdit"), QStringLiteral("3000"));
    tippen(in<QLineEdit>(d, "AnzahlMonateEdit"), QStringLiteral("6"));
    in<QPushButton>(d, "Button1")->click();
    in<QPushButton>(d, "Button2")->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(form->modell().text(PF::SonderzahlungEdit), QStringLiteral("1500,00"));
}

TEST_F(Rechnerfenster, UrlaubsabfindungEinmalJeDienstnehmerUndMonat) {
    dlg.nachricht(QStringLiteral(
        "Selektieren Sie bitte vor der Berechnung der Urlaubsabfindung: Monat, Jahr und Dienstnehmer!"));
    el<QPushButton>("Button4")->click();
    EXPECT_FALSE(gezeigt<TUrlaubsAbfindungForm>());

    periodeUndName();
    auto& m = form->modell();
    m.setText(PF::BruttoEdit, QStringLiteral("2600,00"));
    m.setText(PF::UrlaubsAnspruchEdit, QStringLiteral("25"));
    m.setText(PF::RestUrlaubEdit, QStringLiteral("154"));  // 20 days left
    m.setText(PF::ZulageEdit, QStringLiteral("100"));
    schreiben(QStringLiteral("DEMOUrlErsatzTage.dat"), "26");
    el<QPushButton>("Button4")->click();
    auto* d = form->findChild<TUrlaubsAbfindungForm*>();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(in<QLineEdit>(d, "KalenderTageEdit")->text(), QStringLiteral("59"));
    EXPECT_EQ(in<QLineEdit>(d, "verbrauchterUrlaubEdit")->text(), QStringLiteral("5,00"));
    EXPECT_EQ(in<QLineEdit>(d, "TageEdit")->text(), QStringLiteral("26"));

    // a zero in the days of the year: the division error, no field written, no "inf"
    auto* tageJahr = in<QLineEdit>(d, "TageJahrEdit");
    tippen(tageJahr, QStringLiteral("0"));
    dlg.fehler(QStringLiteral("Division durch Null"));
    in<QPushButton>(d, "Button1")->click();
    keinUnendlich(d);
    EXPECT_EQ(in<QLineEdit>(d, "AliquoterUrlaubEdit")->text(), QStringLiteral("0"));
    EXPECT_EQ(in<QLineEdit>(d, "ErsatzleistungGesEdit")->text(), QStringLiteral("0"));

    tippen(tageJahr, QStringLiteral("365"));
    tippen(in<QLineEdit>(d, "KalenderTageEdit"), QStringLiteral("180"));
    in<QPushButton>(d, "Button1")->click();
    EXPECT_EQ(in<QLineEdit>(d, "aliqResturlaubEdit")->text(), QStringLiteral("7,33"));
    EXPECT_EQ(in<QLabel>(d, "aliqResturlaubLabel")->text(), QStringLiteral("7,33"));
    EXPECT_EQ(in<QLineEdit>(d, "ErsatzleistungLfdEdit")->text(), QStringLiteral("733,00"));

    // the divisor days are saved on leaving their field, not when a message box takes the focus
    auto* tage = in<QLineEdit>(d, "TageEdit");
    tippen(tage, QStringLiteral("22"));
    verlassen(tage, Qt::ActiveWindowFocusReason);
    EXPECT_EQ(lesen(QStringLiteral("DEMOUrlErsatzTage.dat")), QByteArray("26"));
    verlassen(tage);
    EXPECT_EQ(lesen(QStringLiteral("DEMOUrlErsatzTage.dat")), QByteArray("22"));
    tippen(tage, QStringLiteral("26"));
    verlassen(tage);

    dlg.nachricht(QStringLiteral(
        "Die Berechneten Werte wurden in das Abrechnungsformular übernommen! Klicken Sie im Abrechnungsformular bitte "
        "auf \"Berechnen\" um die Abrechnung fertigzustellen."));
    in<QPushButton>(d, "Button2")->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(m.text(PF::ZulageEdit), QStringLiteral("833,00"));
    EXPECT_EQ(m.text(PF::SonderzahlungEdit), QStringLiteral("122,17"));

    // the button stays disabled, also when the view is refreshed after a calculation ...
    EXPECT_FALSE(el("Button4")->isEnabled());
    PersFormBefehle* b = BefehleDesFensters(form.get());
    ASSERT_NE(b, nullptr);
    b->ansichtGeaendert();
    EXPECT_FALSE(el("Button4")->isEnabled());
    // ... until an employee is chosen, which the next refresh keeps
    form->verwaltung().ausgewaehlt();
    b->ansichtGeaendert();
    EXPECT_TRUE(el("Button4")->isEnabled());
}

TEST_F(Rechnerfenster, TageslohnsteuerErsetztDieBerechneteLohnsteuer) {
    periodeUndName();
    auto& m = form->modell();
    m.setText(PF::GrundlageLSTEdit, QStringLiteral("1500"));
    m.setAngehakt(PF::Alleinverdiener, true);
    el("TageslohnButton")->setEnabled(true);  // the compute command enables it
    el<QPushButton>("TageslohnButton")->click();
    auto* d = form->findChild<TTagesLohnsteuerForm*>();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(in<QLineEdit>(d, "BruttoBezugEdit")->text(), QStringLiteral("1500,00"));
    EXPECT_TRUE(in<QCheckBox>(d, "AlleinErzVerdCheckBox")->isChecked());

    auto* tage = in<QLineEdit>(d, "TageEdit");
    tippen(tage, QStringLiteral("45"));
    EXPECT_EQ(tage->text(), QStringLiteral("31"));
    dlg.fehler(QStringLiteral("'x' ist kein gültiger Integerwert"));
    tippen(tage, QStringLiteral("x"));
    tippen(tage, QStringLiteral("15"));
    in<QPushButton>(d, "Button1")->click();
    EXPECT_EQ(in<QLineEdit>(d, "TagesLohnEdit")->text(), QStringLiteral("100,00"));
    const QString steuer = in<QLineEdit>(d, "TagesLohnsteuerEdit")->text();
    EXPECT_NE(steuer, QStringLiteral("0"));

    dlg.nachricht(QStringLiteral(
            "Tages-Lohnsteuer wurde in Abrechnungsformular übernommen - Checkbox Lohnsteuer berechnen wurde deaktiviert!"))
        .nachricht(QStringLiteral(
            "Klicken Sie bitte im Abrechnungsformular auf \"Berechnen\" um die Abrechnung fertigzustellen"));
    in<QPushButton>(d, "Button2")->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(m.text(PF::LohnsteuerBetragEdit), steuer);
    EXPECT_FALSE(el<QCheckBox>("LstBerechnen")->isChecked());
}

TEST_F(Rechnerfenster, BildknoepfeKalenderRechnerHandbuch) {
    ShellAufzeichnung sh;
    shellSetzen(&sh);
    int kalender = 0;
    Rechnerdialog::kalenderOeffnen() = [&] { ++kalender; };
    for (QDialog* d : std::initializer_list<QDialog*>{UrlaubsAbfindungFormVon(form.get()),
                                                      TagesLohnsteuerFormVon(form.get())}) {
        in<QPushButton>(d, "KalenderButton")->click();
        in<QPushButton>(d, "RechnerButton")->click();
        in<QPushButton>(d, "HandbuchButton")->click();
    }
    EXPECT_EQ(kalender, 2);
    ASSERT_EQ(sh.aufrufe.size(), 4);
    EXPECT_EQ(sh.aufrufe[0].art, ShellAufzeichnung::Art::Starten);
    EXPECT_EQ(sh.aufrufe[0].ziel, QStringLiteral("calc"));
    EXPECT_EQ(sh.aufrufe[1].art, ShellAufzeichnung::Art::Oeffnen);
    EXPECT_EQ(sh.aufrufe[1].ziel, QStringLiteral("ZQ_Handbuch.pdf"));
}
