#include "shell/THauptmenue.h"

#include "editions/Ausgabeparameter.h"
#include "platform/Dialoge.h"
#include "platform/Ereignis.h"
#include "shell/TDatOpenForm.h"
#include "store/AutoBackup.h"
#include "store/Dienstgeberdatensatz.h"
#include "store/Einstellungen.h"
#include "store/Globale.h"
#include "store/Sperrdatei.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QShowEvent>
#include <QVBoxLayout>

THauptmenue* Hauptmenue = nullptr;

namespace {
const QString DatenVerbindungWeg = QStringLiteral("Daten-Verbindung ist nicht mehr verfügbar!");
const QString SicherungErinnerung = QStringLiteral(
    "Führen Sie bitte regelmässig eine Datensicherung durch! Sehen Sie dazu die Hinweise im "
    "Handbuch unter Hilfe.");
const QString KennwortFrage = QStringLiteral("Wollen Sie Ihr Kennwort wirklich ändern?");

QAction* menuepunkt(QMenu* menue, const QString& name, const QString& text) {
    QAction* a = menue->addAction(text);
    a->setObjectName(name);
    return a;
}
}  // namespace

THauptmenue::THauptmenue(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Hauptmenue"));
    oberflaecheAufbauen();
    DienstgeberMenueFuellen(this);
    FormCreate();
}

void THauptmenue::oberflaecheAufbauen() {
    setWindowTitle(QStringLiteral("Kalmora Lohnverrechnung"));
    resize(1085, 556);

    Dienstgeber1 = menuBar()->addMenu(QStringLiteral("&Dienstgeber"));
    Dienstgeber1->setObjectName(QStringLiteral("Dienstgeber1"));
    Kennwortndern1 = menuepunkt(Dienstgeber1, QStringLiteral("Kennwortndern1"), QStringLiteral("&Kennwort ändern"));
    Dienstgeber1->addSeparator();
    Beenden1 = menuepunkt(Dienstgeber1, QStringLiteral("Beenden1"), QStringLiteral("B&eenden"));

    Extras1 = menuBar()->addMenu(QStringLiteral("E&xtras"));
    Extras1->setObjectName(QStringLiteral("Extras1"));
    Lohndatenfreigeben1 = menuepunkt(Extras1, QStringLiteral("Lohndatenfreigeben1"), QStringLiteral("Lohndaten &freigeben"));
    Autobackupausschalten1 = menuepunkt(Extras1, QStringLiteral("Autobackupausschalten1"), QStringLiteral("Autobackup ausschalten"));

    connect(Kennwortndern1, &QAction::triggered, this, [this] { Kennwortndern1Click(); });
    connect(Beenden1, &QAction::triggered, this, [this] { Beenden1Click(); });
    connect(Lohndatenfreigeben1, &QAction::triggered, this, [this] { Lohndatenfreigeben1Click(); });
    connect(Autobackupausschalten1, &QAction::triggered, this, [this] { Autobackupausschalten1Click(); });

    auto* flaeche = new QWidget(this);
    flaeche->setObjectName(QStringLiteral("Hauptflaeche"));
    flaeche->setAutoFillBackground(true);
    QPalette pal = flaeche->palette();
    pal.setColor(QPalette::Window, Qt::white);
    flaeche->setPalette(pal);

    auto* box = new QFrame(flaeche);
    box->setObjectName(QStringLiteral("DienstgeberBox"));
    box->setFrameShape(QFrame::StyledPanel);
    auto* boxLayout = new QHBoxLayout(box);
    auto* titel = new QLabel(QStringLiteral("Dienstgeber:"), box);
    DienstgeberLabel = new QLabel(box);
    DienstgeberLabel->setObjectName(QStringLiteral("DienstgeberLabel"));
    QFont f = DienstgeberLabel->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    DienstgeberLabel->setFont(f);
    boxLayout->addWidget(titel);
    boxLayout->addWidget(DienstgeberLabel);
    boxLayout->addStretch();

    auto* layout = new QVBoxLayout(flaeche);
    layout->addWidget(box);
    layout->addStretch();
    setCentralWidget(flaeche);
}

void THauptmenue::DienstgeberAnzeigen() { DienstgeberLabel->setText(Dienstgeberkennung); }

void THauptmenue::FormCreate() {
    Ausfuehren([] {
        BerichtDatei = QStringLiteral("kalm.doc");
        DienstgeberdatenLaden();
    });
    // the employer is shown even when its record could not be loaded
    DienstgeberAnzeigen();
}

void THauptmenue::FormShow() {
    Ausfuehren([this] {
        setWindowTitle(QStringLiteral("Kalmora Lohnverrechnung - Version ")
                       + QString::number(Parameter().ABRECHNUNGSjAHRconst));
        Autobackupausschalten1->setText(AutoBackupMenuText());
    });
}

void THauptmenue::FormClose() {
    try {
        AutoBackupErstellen(Dienstgeberkennung);
    } catch (const std::exception&) {
        // the backup root could not be read: the program still ends
        dialoge().Fehler(DatenVerbindungWeg);
    }
    Ausfuehren([] {
        if (AutoBackupAusgeschaltet()) dialoge().Nachricht(SicherungErinnerung);
    });
}

void THauptmenue::Beenden1Click() {
    Ausfuehren([this] {
        EinstellungenSpeichern();
        close();
    });
}

void THauptmenue::Kennwortndern1Click() {
    Ausfuehren([] {
        if (!dialoge().Frage(KennwortFrage)) return;
        KennwortAendern();
        EinstellungenSpeichern();
    });
}

void THauptmenue::Lohndatenfreigeben1Click() {
    Ausfuehren([] { LohndatenFreigeben(Dienstgeberkennung); });
}

void THauptmenue::Autobackupausschalten1Click() {
    Ausfuehren([this] { Autobackupausschalten1->setText(AutoBackupUmschalten()); });
}

void THauptmenue::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // only when the program shows the window, not when the window system restores it
    if (!e->spontaneous()) FormShow();
}

void THauptmenue::closeEvent(QCloseEvent* e) {
    FormClose();
    e->accept();
    emit geschlossen();
}
