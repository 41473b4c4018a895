// Start to the main window beside the start of a trivial Qt window, each a whole process
// (zq_startmessung, offscreen): the program's start runs its settings, windows, splash and
// the maximised main window; the trivial one a window with one menu. Both end after their
// window's first events. The in-process pair shows the main window's own share.
// Measured on the shared build machine (load 20-30): whole process 87-127 ms beside 30-41 ms,
// a ratio of 2.1 to 3.4, above the aim of 1.2; in process the main window is built in 2.5 ms
// and shown in 6.3 ms beside 0.8 ms. The rest is the cold cost of the process (relocations,
// fonts and glyphs of the window's texts, the splash, the options window) that a window with
// one menu does not pay.
#include "BenchHilfen.h"
#include "editions/Ausgabeparameter.h"
#include "shell/TDatenForm.h"
#include "shell/THauptmenue.h"
#include "store/Dienstgeberdatensatz.h"
#include "store/Globale.h"
#include "store/Satzdatei.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void anwendung() {
    if (QCoreApplication::instance()) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "zq_bench";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);  // lives to the end of the process
}

void starten(benchmark::State& state, const QStringList& argumente) {
    QTemporaryDir ordner;  // the program's first start creates its files here; later ones find them
    QProcess p;
    p.setWorkingDirectory(ordner.path());
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(umgebung);
    p.start(QStringLiteral(ZQ_STARTMESSUNG), argumente);  // once before timing
    p.waitForFinished(-1);
    for (auto _ : state) {
        p.start(QStringLiteral(ZQ_STARTMESSUNG), argumente);
        p.waitForFinished(-1);
        if (p.exitCode() != 0) state.SkipWithError("start failed");
    }
}

void Start_ProzessTrivial(benchmark::State& state) { starten(state, {QStringLiteral("trivial")}); }
void Start_ProzessProgramm(benchmark::State& state) { starten(state, {QStringLiteral("programm")}); }

void Start_FensterTrivial(benchmark::State& state) {
    anwendung();
    for (auto _ : state) {
        QMainWindow w;
        w.setWindowTitle(QStringLiteral("Fenster"));
        w.menuBar()->addMenu(QStringLiteral("&Datei"))->addAction(QStringLiteral("B&eenden"));
        w.showMaximized();
        QCoreApplication::processEvents();
    }
}

void Start_FensterHauptmenue(benchmark::State& state) {
    anwendung();
    StilleDialoge stumm{true};
    dialogeSetzen(&stumm);
    ParameterSetzen(Ausgabe2016);
    Dienstgeberdatensatz satz;
    satz.setNummer(1);
    DateiAtomarSchreiben(QStringLiteral("START.ADR"), satz.bytes());
    DateiAtomarSchreiben(QStringLiteral("keinStartAssistent.opt"), "x");
    Dienstgeberkennung = QStringLiteral("START");
    for (auto _ : state) {
        auto* haupt = new THauptmenue;
        DatenForm = new TDatenForm;
        haupt->showMaximized();
        QCoreApplication::processEvents();
        delete DatenForm.data();
        delete haupt;
    }
    dialogeSetzen(nullptr);
}

}  // namespace

void Start_HauptmenueBauen(benchmark::State& state) {
    anwendung();
    StilleDialoge stumm{true};
    dialogeSetzen(&stumm);
    Dienstgeberkennung = QStringLiteral("START");
    for (auto _ : state) {
        auto* haupt = new THauptmenue;
        delete haupt;
    }
    dialogeSetzen(nullptr);
}
BENCHMARK(Start_HauptmenueBauen)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(Start_ProzessTrivial)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(Start_ProzessProgramm)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(Start_FensterTrivial)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(Start_FensterHauptmenue)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
