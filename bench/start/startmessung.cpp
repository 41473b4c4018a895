// One start, for the start benchmark: "trivial" shows a plain Qt window, "programm" runs the
// program's start sequence (settings, windows, splash, main window shown maximised) without
// the dialogs that wait for the user. Both end once their window has been shown and its first
// events handled.
#include "BenchHilfen.h"
#include "editions/Ausgabeparameter.h"
#include "platform/Einzelinstanz.h"
#include "shell/Fenster.h"
#include "shell/THauptmenue.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QElapsedTimer>
#include <cstdio>
#include <cstring>

namespace {
class Messoberflaeche : public Fensteroberflaeche {
public:
    QElapsedTimer t;
    void mess(const char* n) { if (qEnvironmentVariableIsSet("ZQ_PHASEN")) std::fprintf(stderr, "%s %lld\n", n, (long long)t.restart()); }
    void FensterErzeugen() override { mess("vor"); Fensteroberflaeche::FensterErzeugen(); mess("fenster"); }
    void SplashZeigen() override { Fensteroberflaeche::SplashZeigen(); mess("splash"); }
    void RestlicheFensterErzeugen() override { Fensteroberflaeche::RestlicheFensterErzeugen(); mess("rest"); }
    void Lizenzdialog() override {}
    void Hauptschleife() override {
        Hauptmenue->showMaximized();
        QCoreApplication::processEvents();
        mess("zeigen");
    }
};
}  // namespace

int main(int argc, char** argv) {
    const bool trivial = argc > 1 && std::strcmp(argv[1], "trivial") == 0;
    QApplication app(argc, argv);
    if (trivial) {
        QMainWindow w;
        w.setWindowTitle(QStringLiteral("Fenster"));
        w.menuBar()->addMenu(QStringLiteral("&Datei"))->addAction(QStringLiteral("B&eenden"));
        w.showMaximized();
        QCoreApplication::processEvents();
        return 0;
    }
    ParameterSetzen(Ausgabe2016);
    StilleDialoge stumm{true};
    dialogeSetzen(&stumm);
    SperrdateiEinzelinstanz instanz(QStringLiteral("Startmessung"));
    Messoberflaeche ui;
    ui.t.start();
    return ProgrammStarten(ui, instanz);
}
