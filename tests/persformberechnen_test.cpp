// One month through the employee window offscreen: choose the month, create an employee,
// enter a salary, "Berechnen"; the stored record and the window's results match the headless
// calculation, and choosing the month again shows the stored values.
#include "payroll/Abrechnung.h"
#include "payroll/Abrechnungsdaten.h"
#include "payroll/Berechnen.h"
#include "payroll/Lohnarten.h"
#include "payroll/TPersForm.h"
#include "payroll/TPersFormLohnarten.h"
#include "store/Abrechnungsdatensatz.h"
#include "store/Gleitzahl6.h"
#include "store/Globale.h"
#include "support/PersFormOrdner.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QFocusEvent>
#include <QStatusBar>
#include <QTimer>

namespace {

using A = Abrechnungsdatensatz;

class PersFormBerechnen : public PersFormOrdner {
protected:
    void SetUp() override {
        // The global load flag is cleared before the base setup, so later checks on it see only
        // loads made during this test.
        AbrechnungGeladen = false;
        PersFormOrdner::SetUp();
    }
    void TearDown() override {
        // The window is destroyed first, so anything it writes while closing is covered by the
        // checks that neither DEMO.SAB nor DEMO.SPE is left behind.
        form.reset();
        EXPECT_FALSE(existiert(QStringLiteral("DEMO.SAB")));
        EXPECT_FALSE(existiert(QStringLiteral("DEMO.SPE")));
        PersFormOrdner::TearDown();
    }
    // setCurrentIndex alone does not emit activated, so the signal is emitted by hand. A missing
    // item fails the ASSERT, which leaves only this helper and not the test.
    void waehlen(const char* box, const QString& text) {
        auto* c = el<QComboBox>(box);
        const int i = c->findText(text);
        ASSERT_GE(i, 0) << box;
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    // setText does not emit textEdited, so the signal is emitted by hand to make the change look
    // typed.
    void tippen(const char* name, const QString& text) {
        auto* e = el<QLineEdit>(name);
        e->setText(text);
        emit e->textEdited(text);
    }
    // Splits DEMO.ABR into records of A::Groesse bytes. The loop bound drops a trailing partial
    // record, so a file two and a half records long yields two, and an empty file yields an empty
    // list.
    QList<A> saetze() const {
        const QByteArray b = lesen(QStringLiteral("DEMO.ABR"));
        QList<A> l;
        for (int i = 0; i + A::Groesse <= b.size(); i += A::Groesse) l << A(Datensatz(b.mid(i, A::Groesse)));
        return l;
    }
};

}  // namespace

TEST_F(PersFormBerechnen, EinMonatDurchDasFenster) {
    PersFormModell& m = form->modell();
    ASSERT_NE(BefehleDesFensters(form.get()), nullptr);
    waehlen("JahrComboBox", QStringLiteral("2016"));
    waehlen("MonatComboBox", QStringLiteral("3"));
    EXPECT_EQ(m.text(PF::MonatComboBox), QStringLiteral("3"));
    el<QPushButton>("Button1")->click();  // new employee
    const QString nr = m.text(PF::PersNrEdit);
    tippen("FamNameEdit", QStringLiteral("Muster"));
    waehlen("BeitragsgruppeComboBox", QStringLiteral("D1"));
    tippen("GehaltEdit", QStringLiteral("2500"));
    el<QCheckBox>("WF")->click();
    el<QCheckBox>("IE")->click();

    // the same month headless, from the window's inputs as they are before the command
    PersFormModell h;
    // Copies every field's text and tick state, so the headless calculation starts from the inputs
    // the window will compute from.
    for (std::size_t i = 0; i < PersFormFeldAnzahl; ++i) {
        const PF f = static_cast<PF>(i);
        h.setText(f, m.text(f));
        h.setAngehakt(f, m.angehakt(f));
    }
    h.setText(PF::SV_Lohn_TageEdit, TeilGehaltTage);
    AbrechnungBerechnen(h);

    // Scripts the one message the command should show. The ASSERT after the click fails on any
    // dialog that differs from the script.
    dlg.nachricht(QStringLiteral("Datensatz wurde hinzugefügt!"));
    el<QPushButton>("BerechnenButon")->click();
    ASSERT_TRUE(dlg.abweichungen().isEmpty()) << dlg.abweichungen().join('\n').toStdString();
    EXPECT_TRUE(el<QPushButton>("TageslohnButton")->isEnabled());
    const QList<A> l = saetze();
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].PersNr(), nr.toInt());
    EXPECT_EQ(l[0].Monat(), 3);
    EXPECT_EQ(l[0].zahl("Gehalt"), 2500.0L);

    int verglichen = 0;
    // Walks the record layout and compares every field that has a control. Text and tick state
    // must match the headless run, and for displayed Gleitzahl6 fields the stored number must
    // equal the headless value rounded the same way.
    for (const Satzfeld& f : A::Layout().felder()) {
        if (f.rolle != Feldrolle::Feld || f.steuerelement[0] == '\0') continue;
        const PF feld = FeldNachName(QString::fromLatin1(f.steuerelement));
        EXPECT_EQ(m.text(feld), h.text(feld)) << f.steuerelement;
        EXPECT_EQ(m.angehakt(feld), h.angehakt(feld)) << f.steuerelement;
        if (f.typ == Feldtyp::Gleitzahl6 && f.anzeige == Anzeige::Ja) {
            EXPECT_EQ(FeldZahl(l[0], f), Gleitzahl6Runden(h.zahl(feld))) << f.steuerelement;
        }
        ++verglichen;
    }
    // Guards against a vacuous pass: if few layout fields matched controls, the loop would compare
    // almost nothing.
    EXPECT_GT(verglichen, 100);
    const QString netto = m.text(PF::NettoBetragEdit);
    const QString brutto = m.text(PF::BruttoEdit);
    EXPECT_EQ(brutto, QStringLiteral("2500,00"));

    // another month and back: the stored values are shown again
    waehlen("MonatComboBox", QStringLiteral("4"));
    // Month 4 has no record, so the gross field shows its start value "0" and nothing is loaded.
    EXPECT_EQ(m.text(PF::BruttoEdit), QStringLiteral("0"));
    EXPECT_FALSE(AbrechnungGeladen);
    waehlen("MonatComboBox", QStringLiteral("3"));
    EXPECT_TRUE(AbrechnungGeladen);
    EXPECT_EQ(m.text(PF::BruttoEdit), brutto);
    EXPECT_EQ(m.text(PF::NettoBetragEdit), netto);
    EXPECT_EQ(el<QLineEdit>("NettoBetragEdit")->text(), netto);
    // The daily-wage button is enabled after a fresh calculation but disabled once the stored
    // month is loaded again.
    EXPECT_FALSE(el<QPushButton>("TageslohnButton")->isEnabled());

    // computing the loaded month again asks first; "Nein" writes nothing
    const QByteArray vorher = lesen(QStringLiteral("DEMO.ABR"));
    // The overwrite question is answered with no, and the file must keep its bytes exactly.
    dlg.frage(QStringLiteral("Wollen Sie die vorhandene Abrechnung wirklich neu berechnen und überschreiben?"), false);
    el<QPushButton>("BerechnenButon")->click();
    EXPECT_EQ(lesen(QStringLiteral("DEMO.ABR")), vorher);
}

TEST_F(PersFormBerechnen, MehrLohnartenNurMitAuswahl) {
    dlg.nachricht(QStringLiteral("Wählen Sie bitte vorher einen Dienstnehmer und Zeitraum aus!"));
    el<QPushButton>("SpeedButton24")->click();
    // with a selection the dialog opens modally with its ten rows
    waehlen("JahrComboBox", QStringLiteral("2016"));
    waehlen("MonatComboBox", QStringLiteral("5"));
    tippen("FamNameEdit", QStringLiteral("Muster"));
    bool gesehen = false, offenNachFehler = false;
    QString hinweis;
    // Two identical error messages are scripted for the dot-decimal rate typed into the dialog
    // below.
    dlg.fehler(QStringLiteral("'1.5' ist kein gültiger Fließkommawert"));
    dlg.fehler(QStringLiteral("'1.5' ist kein gültiger Fließkommawert"));
    // The click below blocks while the modal dialog runs, so the dialog is driven from a
    // zero-delay timer that fires inside its event loop. An ASSERT in here leaves only the lambda,
    // and the flags stay false.
    QTimer::singleShot(0, [&] {
        auto* d = form->findChild<TPersFormLohnarten*>();
        ASSERT_NE(d, nullptr);
        gesehen = d->isVisible() && d->findChild<QLineEdit*>(QStringLiteral("BetragEdit10")) != nullptr;
        auto* anzahl = d->findChild<QLineEdit*>(QStringLiteral("AnzahlEdit1"));
        // Quantity 2 at rate 10,555 gives the row amount 21,11, which the checks after the click
        // expect in row 1 and in the sum.
        anzahl->setText(QStringLiteral("2"));
        emit anzahl->textEdited(QStringLiteral("2"));
        auto* satz = d->findChild<QLineEdit*>(QStringLiteral("SatzEdit1"));
        satz->setText(QStringLiteral("10,555"));
        emit satz->textEdited(QStringLiteral("10,555"));
        // a rate that is no number keeps the dialog open
        auto* satz2 = d->findChild<QLineEdit*>(QStringLiteral("SatzEdit2"));
        satz2->setText(QStringLiteral("1.5"));
        emit satz2->textEdited(QStringLiteral("1.5"));
        // Closing while the rate is invalid must fail, and the visibility read right after records
        // that.
        d->close();
        offenNachFehler = d->isVisible();
        satz2->setText(QStringLiteral("1,5"));
        emit satz2->textEdited(QStringLiteral("1,5"));
        // entering a field shows its hint
        QFocusEvent fokus(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(d->findChild<QLineEdit*>(QStringLiteral("CodeEdit3")), &fokus);
        hinweis = d->findChild<QStatusBar*>()->currentMessage();
        d->close();
    });
    el<QPushButton>("SpeedButton25")->click();
    EXPECT_TRUE(gesehen);
    EXPECT_TRUE(offenNachFehler);
    EXPECT_EQ(hinweis, QStringLiteral("Hinweis: Code der Lohnart"));
    EXPECT_EQ(Lohnarten().zeile(1).Betrag, QStringLiteral("21,11"));
    EXPECT_EQ(Lohnarten().SummeLohnarten, QStringLiteral("21,11"));
    AbrechnungsfelderLeeren(form->modell());
}
