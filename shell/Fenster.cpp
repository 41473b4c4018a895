#include "shell/Fenster.h"

#include "editions/Ausgabeparameter.h"
#include "platform/Dialoge.h"
#include "platform/Einzelinstanz.h"
#include "platform/Fehler.h"
#include "platform/Zeichnen.h"
#include "reports/TDruOptForm.h"
#include "shell/Startoptionen.h"
#include "shell/TDatenForm.h"
#include "shell/THauptmenue.h"
#include "shell/TPasswordDlg.h"
#include "shell/TSoftwareLizenzForm.h"
#include "shell/TStartAssistentForm.h"
#include "shell/TVideosForm.h"
#include "shell/TWartenForm.h"
#include "store/Installation.h"

#include <QApplication>

namespace {
template <typename T>
void freigeben(T*& fenster) {
    delete fenster;
    fenster = nullptr;
}
}  // namespace

Fensteroberflaeche::~Fensteroberflaeche() {
    // in reverse order of creation, while the application object still exists
    delete static_cast<TDruOptForm*>(DruOptForm);
    delete StartAssistentForm;
    delete VideosForm;
    freigeben(PasswordDlg);
    freigeben(SoftwareLizenzForm);
    delete DatenForm.data();
    freigeben(WartenForm);
    freigeben(Hauptmenue);
}

void Fensteroberflaeche::FensterErzeugen() {
    Hauptmenue = new THauptmenue;
    WartenForm = new TWartenForm;
    // the calendar and the text viewer are created anew by each opener; the videos window and the
    // start assistant on first showing (kept after); the data-folder window holds the working
    // folder of the start
    DatenForm = new TDatenForm;
    SoftwareLizenzForm = new TSoftwareLizenzForm;
    PasswordDlg = new TPasswordDlg;
}

void Fensteroberflaeche::Lizenzdialog() { SoftwareLizenzForm->exec(); }

void Fensteroberflaeche::SplashZeigen() { WartenForm->Zeigen(); }

void Fensteroberflaeche::RestlicheFensterErzeugen() {
    // the employer selection and employer data windows are created anew each time they open;
    // the report options window exists once for the whole run
    new TDruOptForm;
}

std::optional<QString> Fensteroberflaeche::Kennwortdialog() { return PasswordDlg->Abfragen(); }

void Fensteroberflaeche::Hauptschleife() {
    QObject::connect(Hauptmenue, &THauptmenue::geschlossen, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    Hauptmenue->showMaximized();
    // the splash stays in front until its timer closes it
    if (WartenForm->isVisible()) WartenForm->raise();
    QApplication::exec();
}

int ProgrammAusfuehren(int argc, char** argv) {
    QApplication app(argc, argv);
    ZeichenhelferStarten();
    QApplication::setApplicationName(Parameter().Programmname);
    // the data folder becomes the working folder before anything of it is read
    try {
        DatenordnerWaehlen(StartoptionenLesen(QApplication::arguments().mid(1)), MitgelieferteDateienOrdner());
    } catch (const LohnFehler& e) {
        QtUebersetzungLaden();
        dialoge().Fehler(e.text());
        return ExitDatenordnerFehler;
    }
    SperrdateiEinzelinstanz instanz(Parameter().Titel);
    Fensteroberflaeche ui;
    return ProgrammStarten(ui, instanz);
}
