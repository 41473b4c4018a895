// The SEPA window offscreen: its start, its buttons and hints, Esc and the close box; the
// options window's SEPA box and the dispatcher opening the window after the transfer list; the
// main window's menu item; the IBAN hint of the employee window.
#include "payroll/TPersForm.h"
#include "platform/Hilfsfenster.h"
#include "reports/Berichtsstarter.h"
#include "reports/Druckdispatcher.h"
#include "reports/TSepaForm.h"
#include "shell/THauptmenue.h"
#include "store/Dienstgeberdatensatz.h"
#include "store/Globale.h"
#include "support/Bedienelemente.h"
#include "support/DruOptOrdner.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

namespace {

QString T(const char* s) { return QString::fromUtf8(s); }

class SepaFensterTest : public DruOptOrdner {
protected:
    void SetUp() override {
        DruOptOrdner::SetUp();
        sepa = std::make_unique<TSepaForm>();
    }
    void TearDown() override {
        sepa.reset();
        TSepaForm::Dateiwahl() = vorherigeWahl;
        berichtsschreiber() = StandardBerichtsschreiber();
        KalenderHook = nullptr;
        DruOptOrdner::TearDown();
    }
    QLineEdit* feld(const QString& name) { return qobject_cast<QLineEdit*>(sepa->steuer(name)); }
    QPushButton* knopf(const char* name) { return qobject_cast<QPushButton*>(sepa->steuer(QLatin1String(name))); }
    QString status() { return sepa->findChild<QStatusBar*>(QStringLiteral("StatusBar1"))->currentMessage(); }

    const SepaAuswahl auswahl{QStringLiteral("FIRMA1"), 2016, 3, 0, 0};
    std::unique_ptr<TSepaForm> sepa;
    const std::function<QString(QWidget*, const QString&)> vorherigeWahl = TSepaForm::Dateiwahl();
};

}  // namespace

TEST_F(SepaFensterTest, OeffnenKnoepfeUndHinweise) {
    ASSERT_TRUE(SepaFensterOeffnen);
    SepaFensterOeffnen(auswahl);
    EXPECT_TRUE(sepa->isVisible());
    EXPECT_EQ(sepa->windowTitle(), T("SEPA-Überweisungsdatei erstellen"));
    EXPECT_EQ(qobject_cast<QLabel*>(sepa->steuer(SepaModell::Auswahl))->text(),
              T("Abrechnungsmonat 03/2016, alle Dienstnehmer, alle Kostenstellen"));
    EXPECT_EQ(feld(SepaModell::Ausfuehrung)->text(), T("07.03.2016"));
    EXPECT_EQ(feld(SepaModell::Datei)->text(), T("SEPA/FIRMA1_Lohn_2016-03.xml"));
    // the first field has the focus; OK is the default button
    EXPECT_EQ(sepa->focusWidget(), feld(SepaModell::Kontoinhaber));
    EXPECT_TRUE(knopf("OKButton")->isDefault());
    BedienelementePruefen(sepa.get(), {});

    // entering a field shows its hint
    QFocusEvent rein(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(feld(SepaModell::IBAN), &rein);
    EXPECT_EQ(status(), T("Hinweis: IBAN des Kontos, von dem die Löhne überwiesen werden"));

    // the calendar and the save dialog
    int kalender = 0;
    KalenderHook = [&kalender] { ++kalender; };
    knopf("KalenderButton")->click();
    EXPECT_EQ(kalender, 1);
    QString vorschlag;
    TSepaForm::Dateiwahl() = [&](QWidget*, const QString& v) {
        vorschlag = v;
        return QDir::current().absoluteFilePath(QStringLiteral("SEPA/Maerz"));
    };
    knopf("DateiButton")->click();
    EXPECT_EQ(vorschlag, QDir::current().absoluteFilePath(QStringLiteral("SEPA/FIRMA1_Lohn_2016-03.xml")));
    EXPECT_EQ(feld(SepaModell::Datei)->text(), T("SEPA/Maerz.xml"));
    EXPECT_TRUE(QFileInfo(pfad(QStringLiteral("SEPA"))).isDir());  // the dialog starts in it
    TSepaForm::Dateiwahl() = [](QWidget*, const QString&) { return QString(); };  // cancelled
    knopf("DateiButton")->click();
    EXPECT_EQ(feld(SepaModell::Datei)->text(), T("SEPA/Maerz.xml"));

    // an employer IBAN that is wrong: the message, the focus in its field, nothing written
    sepa->modell().eingegeben(SepaModell::Kontoinhaber, T("Firma"));
    sepa->modell().eingegeben(SepaModell::IBAN, T("AT611904300234573202"));
    dlg.nachricht(T("Die IBAN des Auftraggeberkontos ist nicht gültig (IBAN-Prüfziffer stimmt nicht). Bitte "
                    "korrigieren Sie die IBAN!"));
    knopf("OKButton")->click();
    EXPECT_TRUE(sepa->isVisible());
    EXPECT_EQ(sepa->focusWidget(), feld(SepaModell::IBAN));
    EXPECT_FALSE(existiert(QStringLiteral("FIRMA1_SEPA.dat")));

    // opened again: the first field again, OK the default button again
    knopf("DateiButton")->setFocus();
    sepa->hide();
    sepa->zeigen(auswahl);
    EXPECT_EQ(sepa->focusWidget(), feld(SepaModell::Kontoinhaber));
    EXPECT_TRUE(knopf("OKButton")->isDefault());
}

// "Abbrechen", Esc and the close box close the window and write nothing, however far the user got.
TEST_F(SepaFensterTest, AbbrechenEscUndSchliessfeldSchreibenNichts) {
    const std::function<void()> wege[] = {
        [&] { knopf("AbbrechenButton")->click(); },
        [&] {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(sepa.get(), &esc);
        },
        [&] { sepa->close(); },
    };
    for (const auto& weg : wege) {
        sepa->zeigen(auswahl);
        sepa->modell().eingegeben(SepaModell::Kontoinhaber, T("Firma"));
        sepa->modell().eingegeben(SepaModell::IBAN, T("AT611904300234573201"));
        weg();
        EXPECT_FALSE(sepa->isVisible());
        EXPECT_EQ(dateien(), QStringList());
    }
}

// The box belongs to the transfer list: shown only there, with the employer's last choice, and
// kept beside the SEPA account at OK. Ticked, the SEPA window follows the list's viewer with the
// list's month and filters.
TEST_F(SepaFensterTest, KastenImOptionsfensterUndDispatcher) {
    BerichtVorbereiten(Berichtsart::Lohnabrechnung, form.get());
    EXPECT_FALSE(form->sichtbar(QStringLiteral("SepaCheckBox")));
    BerichtVorbereiten(Berichtsart::Ueberweisungsliste, form.get());
    EXPECT_TRUE(form->sichtbar(QStringLiteral("SepaCheckBox")));
    EXPECT_FALSE(form->angehakt(QStringLiteral("SepaCheckBox")));
    EXPECT_EQ(form->findChild<QCheckBox*>(QStringLiteral("SepaCheckBox"))->text(),
              T("SEPA-Überweisungsdatei für das Online-Banking erstellen"));

    QList<SepaAuswahl> geoeffnet;
    SepaFensterOeffnen = [&](const SepaAuswahl& a) { geoeffnet << a; };
    auto& s = berichtsschreiber();
    s.FehlendeAbrechnungen = [](const QString&, const QString&, Nr, Nr, Nr, Nr, Nr) { return true; };
    s.Ueberweisungsliste = [](const QString&, const QString&, Nr, Nr, Nr, Nr, Nr, Nr, const Berichtsoptionen&) {};
    int anzeigen = 0;
    s.Anzeigen = [&](int, const QString&) { return ++anzeigen > 0; };

    form->setzeText(QStringLiteral("AbfrageMonatVonEdit"), QStringLiteral("3"));
    form->setzeText(QStringLiteral("AbfrageMonatBisEdit"), QStringLiteral("3"));
    form->setzeText(QStringLiteral("AbfrageJahrEdit"), QStringLiteral("2016"));
    form->setzeText(QStringLiteral("nurEinePersNrEdit"), QStringLiteral("7"));
    form->setzeText(QStringLiteral("KostenstelleEdit"), QStringLiteral("5"));
    form->findChild<QCheckBox*>(QStringLiteral("SepaCheckBox"))->click();
    form->druckOKClick();
    EXPECT_EQ(anzeigen, 1);
    ASSERT_EQ(geoeffnet.size(), 1);
    EXPECT_EQ(geoeffnet[0].kennung, T("FIRMA1"));
    EXPECT_EQ(geoeffnet[0].monat, 3);
    EXPECT_EQ(geoeffnet[0].jahr, 2016);
    EXPECT_EQ(geoeffnet[0].persNr, 7);
    EXPECT_EQ(geoeffnet[0].kostenstelle, 5);
    EXPECT_TRUE(SepaEinstellungenLesen(QStringLiteral("FIRMA1")).dateiErstellen);
    // the option file keeps its fourteen values
    EXPECT_EQ(lesen(QStringLiteral("FIRMA1DruOpt.dat")), QByteArray("3;4,5;0,42;1;4;0;2;0;0,00;0;0,00;0,00;6;0"));

    // the next transfer list opens with the box ticked; unticked, no SEPA window
    BerichtVorbereiten(Berichtsart::Ueberweisungsliste, form.get());
    EXPECT_TRUE(form->angehakt(QStringLiteral("SepaCheckBox")));
    form->findChild<QCheckBox*>(QStringLiteral("SepaCheckBox"))->click();
    form->druckOKClick();
    EXPECT_EQ(anzeigen, 2);
    EXPECT_EQ(geoeffnet.size(), 1);
    EXPECT_FALSE(SepaEinstellungenLesen(QStringLiteral("FIRMA1")).dateiErstellen);

    // a list of several months gets no bank file, only the message
    BerichtVorbereiten(Berichtsart::Ueberweisungsliste, form.get());
    form->findChild<QCheckBox*>(QStringLiteral("SepaCheckBox"))->click();
    form->setzeText(QStringLiteral("AbfrageMonatVonEdit"), QStringLiteral("3"));
    form->setzeText(QStringLiteral("AbfrageMonatBisEdit"), QStringLiteral("4"));
    form->setzeText(QStringLiteral("AbfrageJahrEdit"), QStringLiteral("2016"));
    dlg.nachricht(SepaEinMonatMeldung());
    form->druckOKClick();
    EXPECT_EQ(anzeigen, 3);
    EXPECT_EQ(geoeffnet.size(), 1);
}

// The main window's item opens the transfer list's options with the box ticked: the clerk sees
// and checks the list before the bank file.
TEST_F(SepaFensterTest, MenuepunktImHauptfenster) {
    leereFirmaEinrichten();
    THauptmenue w;
    QAction* a = w.findChild<QAction*>(QStringLiteral("SepaUeberweisung1"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(), T("SEPA-Überweisungsdatei für das &Online-Banking ..."));
    a->trigger();
    ASSERT_NE(DruOptForm, nullptr);
    EXPECT_EQ(DruOptForm->text(QStringLiteral("DruckErgebnis")), T("Überweisungsliste Lohn- / Gehaltsabrechnung"));
    EXPECT_TRUE(DruOptForm->angehakt(QStringLiteral("SepaCheckBox")));
}

// Leaving the employee window's IBAN field with wrong check digits: a hint, the text as typed.
TEST_F(SepaFensterTest, IBANHinweisImDienstnehmerfenster) {
    leereFirmaEinrichten();
    TPersForm pers;
    auto* iban = pers.findChild<QLineEdit*>(QStringLiteral("BankKtoNrEdit"));
    auto* bic = pers.findChild<QLineEdit*>(QStringLiteral("BankEdit"));
    ASSERT_NE(iban, nullptr);
    ASSERT_NE(bic, nullptr);
    auto* statuszeile = pers.findChild<QStatusBar*>(QStringLiteral("StatusBar1"));
    const struct {
        const char* text;
        bool hinweis;
    } faelle[] = {{"AT61 1904 3002 3457 3202", true}, {"12345", true}, {"at61 1904 3002 3457 3201", false}, {"", false}};
    for (const auto& f : faelle) {
        statuszeile->clearMessage();
        iban->setText(T(f.text));
        QFocusEvent raus(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(iban, &raus);
        EXPECT_EQ(statuszeile->currentMessage(), f.hinweis ? T("IBAN-Prüfziffer stimmt nicht") : QString()) << f.text;
        EXPECT_EQ(iban->text(), T(f.text));
        // the next field's hint follows it
        QFocusEvent rein(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(bic, &rein);
        EXPECT_EQ(statuszeile->currentMessage().startsWith(T("IBAN-Prüfziffer stimmt nicht  -  Hinweis: ")), f.hinweis)
            << f.text;
    }
}
