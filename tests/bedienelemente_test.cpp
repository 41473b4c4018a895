// Every button, menu item and link label of each window runs a handler. A control whose
// command is still to be built stands in its window's list below (one name a line, with
// what it will do); wiring it means deleting its line, and the test fails while a listed
// control has a handler, so the lists only shrink.
#include "editions/Ausgabeparameter.h"
#include "output/TBuchgBelegForm.h"
#include "output/TDruckShowForm.h"
#include "output/TDruckansichtL16_2007Form.h"
#include "output/TPDFAuswahlForm.h"
#include "output/TPDFSpeichernUnterForm.h"
#include "output/TPDFvorbereitenForm.h"
#include "output/TsendenAnDruckerForm.h"
#include "payroll/Lohnarten.h"
#include "payroll/TPersForm.h"
#include "payroll/TPersFormLohnarten.h"
#include "platform/Fensterhilfen.h"
#include "reports/TDruOptForm.h"
#include "shell/TAdresseForm.h"
#include "shell/Hilfe.h"
#include "shell/TDatOpenForm.h"
#include "shell/TDatenForm.h"
#include "shell/THilfeForm.h"
#include "shell/TKalenderForm.h"
#include "shell/THauptmenue.h"
#include "shell/TPasswordDlg.h"
#include "shell/TSoftwareLizenzForm.h"
#include "shell/TStartAssistentForm.h"
#include "shell/TVideosForm.h"
#include "shell/TWartenForm.h"
#include "store/Dienstgeberdatensatz.h"
#include "store/Einstellungen.h"
#include "store/Globale.h"
#include "support/Arbeitsordner.h"
#include "support/Bedienelemente.h"

#include <QCheckBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>

namespace {

class Bedienelemente : public Arbeitsordner {
protected:
    void SetUp() override {
        Arbeitsordner::SetUp();
        zqTestApp();
        Dienstgeberkennung = QStringLiteral("DEMO");
        schreiben(QStringLiteral("DEMO.PER"), {});
        schreiben(QStringLiteral("DEMO.ABR"), {});
        Dienstgeberdatensatz dg;
        dg.setNummer(1);
        schreiben(QStringLiteral("DEMO.ADR"), dg.bytes());
        schreiben(QStringLiteral("Lohnver.LOA"), EinstellungsdatensatzVorgabe().bytes());
        schreiben(QStringLiteral("lc.d"), "Text\r\n");
    }
};

// the walk itself: it sees what menus and toolbars connect on their own, and links by their cursor
TEST_F(Bedienelemente, FindetUnverbundeneKnoepfeMenuepunkteUndLinks) {
    QMainWindow w;
    auto* flaeche = new QWidget(&w);
    w.setCentralWidget(flaeche);
    auto knopf = [flaeche](const char* name) {
        auto* b = new QPushButton(flaeche);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    QObject::connect(knopf("verbunden"), &QPushButton::clicked, [] {});
    knopf("frei");
    (new QPushButton(QStringLiteral("Namenlos"), flaeche))->setObjectName(QString());
    (new QCheckBox(flaeche))->setObjectName(QStringLiteral("Haekchen"));
    QMenu* menue = w.menuBar()->addMenu(QStringLiteral("M"));
    menue->setObjectName(QStringLiteral("Menue"));
    QAction* punkt = menue->addAction(QStringLiteral("a"));
    punkt->setObjectName(QStringLiteral("verbundenerPunkt"));
    QObject::connect(punkt, &QAction::triggered, [] {});
    menue->addAction(QStringLiteral("b"))->setObjectName(QStringLiteral("freierPunkt"));
    QToolBar* leiste = w.addToolBar(QStringLiteral("T"));
    leiste->addAction(punkt);
    leiste->addAction(QStringLiteral("c"))->setObjectName(QStringLiteral("freierKnopf"));
    auto* link = new QLabel(flaeche);
    link->setObjectName(QStringLiteral("verbundenerLink"));
    KlickVerbinden(link, [] {});
    auto* freierLink = new QLabel(flaeche);
    freierLink->setObjectName(QStringLiteral("freierLink"));
    freierLink->setCursor(Qt::PointingHandCursor);
    (new QLabel(flaeche))->setObjectName(QStringLiteral("Beschriftung"));

    EXPECT_EQ(UnverbundeneBedienelemente(&w),
              QStringList({"(ohne Namen) Namenlos", "frei", "freierKnopf", "freierLink", "freierPunkt"}));
}


TEST_F(Bedienelemente, Hauptfenster) {
    for (const Ausgabeparameter* p : {&Ausgabe2016, &Ausgabe2015}) {
        ParameterSetzen(*p);
        THauptmenue w;
        BedienelementePruefen(&w, {});
    }
    ParameterSetzen(Ausgabe2016);
}

// still open in the employee window
const QStringList PersFormOffen = {
};

TEST_F(Bedienelemente, Dienstnehmerfenster) {
    TPersForm w;
    BedienelementePruefen(&w, PersFormOffen);
}

// still open in the report options window (and its levy and refund dialogs)
const QStringList DruOptFormOffen = {};

TEST_F(Bedienelemente, Berichtsoptionen) {
    TDruOptForm w;
    BedienelementePruefen(&w, DruOptFormOffen);
}

TEST_F(Bedienelemente, Berichtsanzeige) {
    TDruckShowForm w;
    BedienelementePruefen(&w, {});
}

TEST_F(Bedienelemente, Dienstgeberauswahl) {
    TDatOpenForm w;
    BedienelementePruefen(&w, {});
}

TEST_F(Bedienelemente, Dienstgeberdaten) {
    TAdresseForm w;
    BedienelementePruefen(&w, {});
}

TEST_F(Bedienelemente, WeitereLohnarten) {
    PersFormModell m;
    TPersFormLohnarten w(m);
    BedienelementePruefen(&w, {});
}

TEST_F(Bedienelemente, DruckUndPdfFenster) {
    TPDFAuswahlForm auswahl;
    TPDFSpeichernUnterForm speichern;
    TPDFvorbereitenForm vorbereiten;
    TsendenAnDruckerForm senden;
    for (QWidget* w : std::initializer_list<QWidget*>{&auswahl, &speichern, &vorbereiten, &senden})
        BedienelementePruefen(w, {});
}

TEST_F(Bedienelemente, KalenderTextbetrachterUndDatenordner) {
    schreiben(QStringLiteral("Liste.txt"), "Zeile\r\n");
    HilfeTextDatei = QStringLiteral("Liste.txt");
    THilfeForm hilfe;
    TKalenderForm kalender;
    TDatenForm daten;
    for (QWidget* w : std::initializer_list<QWidget*>{&hilfe, &kalender, &daten}) BedienelementePruefen(w, {});
}

TEST_F(Bedienelemente, StartAssistentUndVideos) {
    TStartAssistentForm assistent;
    TVideosForm videos;
    for (QWidget* w : std::initializer_list<QWidget*>{&assistent, &videos}) BedienelementePruefen(w, {});
}

TEST_F(Bedienelemente, L16VorschauUndDokumente) {
    TDruckansichtL16_2007Form vorschau;
    TBuchgBelegForm dokumente;
    for (QWidget* w : std::initializer_list<QWidget*>{&vorschau, &dokumente})
        BedienelementePruefen(w, {});
}

TEST_F(Bedienelemente, Startfenster) {
    TSoftwareLizenzForm lizenz;
    TPasswordDlg anmelden;
    TWartenForm warten;
    for (QWidget* w : std::initializer_list<QWidget*>{&lizenz, &anmelden, &warten}) {
        BedienelementePruefen(w, {});
    }
}

}  // namespace
