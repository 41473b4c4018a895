// The annual wage statements (.BG and .LF) of a generated employer (1,000 employees, 3 years of
// monthly payroll records) beside one plain read of the employee and payroll files.
// This loop runs warm, in one process with reused memory. The figures of the report after OK
// and of its writer alone, each first in a fresh process, are the ones the summary after the
// run prints (berichte_bench.cpp), listed in README.md.
#include "bench/BenchHilfen.h"
#include "platform/Shell.h"
#include "reports/LohnzettelELDA.h"
#include "store/Satzdatei.h"

#include <QFile>

#include <benchmark/benchmark.h>

namespace {

// amounts with cents that do not come out even
Abrechnungsdatensatz abrechnung() {
    Abrechnungsdatensatz a;
    for (const char* f : {"Brutto", "BruttoGesamt", "SVBeitragsgrundlage"}) a.setZahl(f, 2500.37L);
    a.setZahl("SV_AbzGes", 453.07L);
    a.setZahl("SV_DN_Gesamt", 453.07L);
    a.setZahl("LstGesamt", 312.43L);
    a.setZahl("BMVGbetrag", 38.26L);
    a.setZahl("Freibetr", 10.01L);
    a.setZahl("SachbezuegeAbre", 18.5L);
    return a;
}

// the special payments of June and November
void sonderzahlung(Abrechnungsdatensatz& a, int monat) {
    a.setZahl("Sonderzahlung", monat == 6 || monat == 11 ? 2500.37L : 0);
}

struct Lohnzettelfirma : Firmenordner {
    Lohnzettelfirma() : Firmenordner({.abrechnung = abrechnung(), .monat = sonderzahlung}) {}
    ShellAufzeichnung shell;
};

Lohnzettelfirma& firma() {
    static Lohnzettelfirma f;
    return f;
}

// inside the firm's folder with its dialogs and shell while it lives
struct ImOrdner : ImFirmenordner {
    explicit ImOrdner(Lohnzettelfirma& f) : ImFirmenordner(f) { shellSetzen(&f.shell); }
    ~ImOrdner() { shellSetzen(nullptr); }
};

void BM_LohnzettelELDA_DateienEinmalLesen(benchmark::State& state) {
    DateienEinmalLesenMessen(state, firma());
}
BENCHMARK(BM_LohnzettelELDA_DateienEinmalLesen)->Unit(benchmark::kMillisecond);

// the same as whole-file reads into memory
void BM_LohnzettelELDA_DateienGanzLesen(benchmark::State& state) {
    const ImOrdner im(firma());
    for (auto _ : state) {
        benchmark::DoNotOptimize(DateiLesen(QStringLiteral("BENCH.PER"), BenchDateiHoechstens));
        benchmark::DoNotOptimize(DateiLesen(QStringLiteral("BENCH.ABR"), BenchDateiHoechstens));
    }
}
BENCHMARK(BM_LohnzettelELDA_DateienGanzLesen)->Unit(benchmark::kMillisecond);

void BM_LohnzettelELDA_Jahr(benchmark::State& state) {
    const ImOrdner im(firma());
    Berichtsoptionen o;
    o.AbfrageJahrEdit = QString::number(MusterLetztesJahr);
    o.AbfrageMonatVonEdit = QStringLiteral("1");
    o.AbfrageMonatBisEdit = QStringLiteral("12");
    for (auto _ : state)
        LohnzettelELDA(QStringLiteral("BENCH"), QStringLiteral("ABR"), 1, 1, 31, 12, MusterLetztesJahr, 0, false,
                       o);
    state.counters["BytesLF"] = double(QFile(QStringLiteral("ELDA/BENCH") + o.AbfrageJahrEdit
                                             + QStringLiteral("0112.LF")).size());
}
BENCHMARK(BM_LohnzettelELDA_Jahr)->Unit(benchmark::kMillisecond);

}  // namespace
