// The employee window opened as the main window's command opens it: the windows it opens take
// input while it stays open, and its check and account buttons run their commands.
#include "output/Bericht.h"
#include "output/TDruckShowForm.h"
#include "payroll/TPersForm.h"
#include "reports/Druckdispatcher.h"
#include "reports/TDruOptForm.h"
#include "shell/THauptmenue.h"
#include "store/Abrechnungsdatensatz.h"
#include "store/Dienstgeberdatensatz.h"
#include "store/Einstellungen.h"
#include "store/Globale.h"
#include "store/Personaldatensatz.h"
#include "store/Satzdatei.h"
#include "support/Berichtsumwandlung.h"
#include "support/Arbeitsordner.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

// The notice expected each time the employee window opens while the DEMO employer is loaded.
const QString DemoTipp = QStringLiteral(
    "Tipp: Für Ihre Lohndaten legen Sie bitte einen neuen Dienstgeber an (im Hauptmenü: Datei / Dienstgeber "
    "auswählen). Derzeit ist der DEMO-Dienstgeber geöffnet.");

// no modal window, or one under which `fenster` lies (across window borders): Qt lets
// `fenster` take input
bool nimmtEingaben(QWidget* fenster) {
    // Walks from fenster up through its parents. A match with the active modal widget means
    // fenster is inside the modal window, e.g. a child of PersForm while PersForm is modal.
    QWidget* modal = QApplication::activeModalWidget();
    for (QWidget* w = fenster; w; w = w->parentWidget())
        if (w == modal) return true;
    return modal == nullptr;
}

// Works in a scratch directory and writes the DEMO files that the employee window and the reports
// read.
class PersFormStarter : public Arbeitsordner {
protected:
    void SetUp() override {
        Arbeitsordner::SetUp();
        zqTestApp();
        Dienstgeberkennung = QStringLiteral("DEMO");
        BerichtDatei = QStringLiteral("kalm.doc");
        ExportFuerExcel = false;
        LetzterAbrechnungsmonat = 0;
        Dienstgeberdatensatz dg;
        dg.setNummer(1);
        // One employer record with number 1 and the default settings file are enough for the
        // window to open.
        schreiben(QStringLiteral("DEMO.ADR"), dg.bytes());
        schreiben(QStringLiteral("Lohnver.LOA"), EinstellungsdatensatzVorgabe().bytes());
        Personaldatensatz p;
        p.setPersNr(1);
        p.setText("Vorname", QStringLiteral("Anna"));
        p.setText("FamName", QStringLiteral("Berger"));
        // Both record files are written through a temporary file, DEMO.TMP or DEMO.TMA.
        Satzdatei(QStringLiteral("DEMO.PER"), Personaldatensatz::Groesse).schreiben({p}, QStringLiteral("DEMO.TMP"));
        Abrechnungsdatensatz a;
        // Payroll record for employee 1 in March 2016, the period the tests pick; no record exists
        // for April.
        a.setSchluessel(1, 2016, 3, 0);
        a.setZahl("Brutto", 2500);
        a.setZahl("Auszahlungsbetrag", 1735.07L);
        Satzdatei(QStringLiteral("DEMO.ABR"), Abrechnungsdatensatz::Groesse).schreiben({a}, QStringLiteral("DEMO.TMA"));
        berichtsschreiber() = StandardBerichtsschreiber();
        hauptmenue = std::make_unique<THauptmenue>();
        // Held in a QPointer, so TearDown deletes nothing if a parent window has already destroyed
        // it.
        optionen = new TDruOptForm;
    }
    void TearDown() override {
        // the options window and the viewers may have become children of the employee window
        delete optionen.data();
        // Deleting a null pointer does nothing, so this also works when no window was left open.
        delete PersForm;
        hauptmenue.reset();
        Arbeitsordner::TearDown();
    }

    // runs `imFenster` while the employee window is open as the menu command opens it
    void mitOffenemFenster(const std::function<void()>& imFenster) {
        // The notice is queued before the window opens. trigger() blocks in the window's modal
        // loop, and the zero timer runs imFenster inside that loop. The reject afterwards ends the
        // loop so trigger() can return. An ASSERT inside imFenster returns only from that lambda,
        // so the window is still closed.
        dlg.nachricht(DemoTipp);
        bool gelaufen = false;
        QTimer::singleShot(0, [&] {
            gelaufen = true;
            imFenster();
            if (PersForm) PersForm->reject();
        });
        hauptmenue->findChild<QAction*>(QStringLiteral("Personaldaten1"))->trigger();
        EXPECT_TRUE(gelaufen);
    }

    template <typename T = QWidget>
    T* im(QWidget* fenster, const char* name) {
        // On a missing child a failure naming it is recorded and findChild's null is returned.
        T* w = fenster->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    std::unique_ptr<THauptmenue> hauptmenue;
    QPointer<TDruOptForm> optionen;
};

TEST_F(PersFormStarter, LohnzettelAusDemFensterGehtBisInDieAnzeige) {
    mitOffenemFenster([&] {
        ASSERT_TRUE(PersForm && PersForm->isVisible());
        // The menu command shows the employee window as the active modal widget.
        EXPECT_EQ(QApplication::activeModalWidget(), PersForm);
        im<QToolButton>(PersForm, "SpeedButton8")->click();
        ASSERT_TRUE(optionen->isVisible());
        EXPECT_TRUE(nimmtEingaben(optionen));
        // The options arrive preset to the payslip report for month 3, the month of the only
        // payroll record.
        EXPECT_EQ(optionen->text(QStringLiteral("DruckErgebnis")), Berichtsschluessel::Lohnabrechnung);
        EXPECT_EQ(optionen->text(QStringLiteral("AbfrageMonatVonEdit")), QStringLiteral("3"));

        // Kept so the check below proves that a new viewer was created.
        TDruckShowForm* vorher = DruckShowForm;
        im<QPushButton>(optionen, "druckOK")->click();
        EXPECT_FALSE(optionen->isVisible());
        ASSERT_NE(DruckShowForm, nullptr);
        ASSERT_NE(DruckShowForm, vorher);
        EXPECT_TRUE(DruckShowForm->isVisible());
        EXPECT_TRUE(nimmtEingaben(DruckShowForm));
        const QStringList zeilen = AngezeigteZeilen(*DruckShowForm);
        EXPECT_TRUE(zeilen.join(u'\n').contains(QStringLiteral("Berger"))) << zeilen.join(u'\n').toStdString();
        delete DruckShowForm;
    });
    // afterwards the main window's command shows it as before
    hauptmenue->Lohnzettel1Click();
    EXPECT_TRUE(optionen->isVisible());
    EXPECT_TRUE(nimmtEingaben(optionen));
    optionen->schliessen();
    EXPECT_TRUE(dlg.vollstaendig()) << dlg.abweichungen().join(u'\n').toStdString();
}

TEST_F(PersFormStarter, PruefenMeldetFehlendenZeitraumOderPrueftDenMonat) {
    mitOffenemFenster([&] {
        auto* pruefen = im<QToolButton>(PersForm, "SpeedButton19");
        // With no month chosen the check stops at this message.
        PersForm->modell().setText(PF::MonatComboBox, QString());
        dlg.nachricht(QStringLiteral("Wählen Sie bitte vorher einen Abrechnungszeitraum aus!"));
        pruefen->click();
        PersForm->modell().setText(PF::MonatComboBox, QStringLiteral("3"));
        PersForm->modell().setText(PF::JahrComboBox, QStringLiteral("2016"));
        // March has a record for employee 1, so the check reports all records present.
        dlg.nachricht(QStringLiteral("Im ausgewählten Zeitraum wurden für alle Dienstnehmer Abrechnungen erfasst."));
        pruefen->click();
        // in April employee 1 has no payroll record: the list in a viewer that takes input
        PersForm->modell().setText(PF::MonatComboBox, QStringLiteral("4"));
        // April has none, so the question lists employee 1. Answering yes opens the details in a
        // new viewer.
        dlg.frage(QStringLiteral("Für die Dienstnehmer mit Personal Nr.: 1,  wurde im Zeitraum 4/2016 keine "
                                 "Abrechnung erfasst! DETAILS ANZEIGEN ?"),
                  true);
        TDruckShowForm* vorher = DruckShowForm;
        pruefen->click();
        ASSERT_NE(DruckShowForm, vorher);
        EXPECT_TRUE(DruckShowForm->isVisible());
        EXPECT_TRUE(nimmtEingaben(DruckShowForm));
        delete DruckShowForm;
    });
    EXPECT_TRUE(dlg.vollstaendig()) << dlg.abweichungen().join(u'\n').toStdString();
}

TEST_F(PersFormStarter, KontoZeigtDieKontenDiesesDienstnehmers) {
    mitOffenemFenster([&] {
        // The employee is chosen first; the account button passes that number on as the only one
        // to report.
        PersForm->verwaltung().DienstnehmerAuswaehlen(1);
        im<QPushButton>(PersForm, "SpeedButton32")->click();
        ASSERT_TRUE(optionen->isVisible());
        EXPECT_TRUE(nimmtEingaben(optionen));
        EXPECT_EQ(optionen->text(QStringLiteral("DruckErgebnis")), Berichtsschluessel::UrlaubsZeitkonten);
        EXPECT_EQ(optionen->text(QStringLiteral("nurEinePersNrEdit")), QStringLiteral("1"));
        optionen->schliessen();
    });
}

// the dialogs it opens modally lie in front of it and take input
TEST_F(PersFormStarter, LohnartenUndDienstgeberdatenNehmenEingabenAn) {
    mitOffenemFenster([&] {
        PersForm->verwaltung().DienstnehmerAuswaehlen(1);
        PersForm->modell().setText(PF::MonatComboBox, QStringLiteral("3"));
        PersForm->modell().setText(PF::JahrComboBox, QStringLiteral("2016"));
        for (const char* knopf : {"SpeedButton24", "SpeedButton7"}) {
            QString vorn;
            bool eingaben = false;
            // Armed before each click because the click blocks in the dialog's modal loop. The
            // timer fires inside that loop, records the modal widget's name and whether it takes
            // input, then rejects it so the click returns.
            QTimer::singleShot(0, [&] {
                QWidget* modal = QApplication::activeModalWidget();
                vorn = modal ? modal->objectName() : QString();
                eingaben = modal && nimmtEingaben(modal);
                if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
            });
            PersForm->findChild<QAbstractButton*>(QString::fromLatin1(knopf))->click();
            EXPECT_EQ(vorn, QLatin1String(knopf) == QLatin1String("SpeedButton24") ? QStringLiteral("PersFormLohnarten")
                                                                                   : QStringLiteral("AdresseForm"));
            EXPECT_TRUE(eingaben) << knopf;
        }
    });
    EXPECT_TRUE(dlg.vollstaendig()) << dlg.abweichungen().join(u'\n').toStdString();
}

// the employer data window's text viewer, opened from that modal window, takes input too
TEST_F(PersFormStarter, TextanzeigeAusDenDienstgeberdatenNimmtEingabenAn) {
    // Contents for the code list that the employer data window's Button3 shows.
    schreiben(QStringLiteral("VersicherungsTraeger.txt"), "11 Wien\r\n");
    mitOffenemFenster([&] {
        bool eingaben = false;
        QString titel;
        QTimer::singleShot(0, [&] {
            // Runs inside the employer data dialog's loop. The viewer is found among the visible
            // top-level windows by its title starting with "INFO", checked, and closed.
            QWidget* daten = QApplication::activeModalWidget();
            ASSERT_NE(daten, nullptr);
            im<QPushButton>(daten, "Button3")->click();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->windowTitle().startsWith(QStringLiteral("INFO"))) {
                    titel = w->windowTitle();
                    eingaben = nimmtEingaben(w);
                    w->close();
                }
            // Rejecting the data dialog lets the click on SpeedButton7 return.
            qobject_cast<QDialog*>(daten)->reject();
        });
        im<QToolButton>(PersForm, "SpeedButton7")->click();
        EXPECT_EQ(titel, QStringLiteral("INFO: Versicherungsträger"));
        EXPECT_TRUE(eingaben);
    });
}

// the calculators open over the employee window and take input while it stays open
TEST_F(PersFormStarter, RechnerNehmenEingabenAn) {
    mitOffenemFenster([&] {
        ASSERT_TRUE(PersForm && PersForm->isVisible());
        im<QPushButton>(PersForm, "SpeedButton30")->click();
        // The part-salary dialog is a child of PersForm. While it is open, PersForm is blocked;
        // after reject, PersForm takes input again.
        QDialog* teilgehalt = PersForm->findChild<QDialog*>(QStringLiteral("TeilGehaltForm"));
        ASSERT_NE(teilgehalt, nullptr);
        EXPECT_TRUE(teilgehalt->isVisible());
        EXPECT_TRUE(nimmtEingaben(teilgehalt));
        EXPECT_FALSE(nimmtEingaben(PersForm));
        teilgehalt->reject();
        EXPECT_TRUE(nimmtEingaben(PersForm));
    });
}

}  // namespace
