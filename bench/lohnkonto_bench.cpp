// The wage accounts and the company totals sheet of a year of a generated employer (1,000
// employees, 3 years of monthly payroll records) beside one plain read of the employee and
// payroll files.
// This loop runs warm, in one process with reused memory. The figures of the report after OK
// and of its writer alone, each first in a fresh process, are the ones the summary after the
// run prints (berichte_bench.cpp), listed in README.md.
#include "bench/BenchHilfen.h"
#include "output/Bericht.h"
#include "reports/Lohnkonto.h"

#include <QFile>

#include <benchmark/benchmark.h>

namespace {

Firmenordner& konten() {
    static Firmenordner k({.kennung = QStringLiteral("KONTO")});
    return k;
}

// one read of both files in large blocks, touching each record's key
void BM_Lohnkonten_DateienEinmalLesen(benchmark::State& state) {
    DateienEinmalLesenMessen(state, konten());
}
BENCHMARK(BM_Lohnkonten_DateienEinmalLesen)->Unit(benchmark::kMillisecond);

void BM_Lohnkonten_Jahr(benchmark::State& state) {
    const ImFirmenordner im(konten());
    Berichtsoptionen o;
    for (auto _ : state)
        BerichtLohnkonten(QStringLiteral("KONTO"), QStringLiteral("ABR"), 1, 12, MusterLetztesJahr, 0, 0, o);
    state.counters["Bytes"] = double(QFile(QStringLiteral("kalm.doc")).size());
}
BENCHMARK(BM_Lohnkonten_Jahr)->Unit(benchmark::kMillisecond);

void BM_Lohnkonten_JahrSemikolon(benchmark::State& state) {
    const ImFirmenordner im(konten());
    Berichtsoptionen o;
    o.ExportFuerExcel = true;
    for (auto _ : state)
        BerichtLohnkonten(QStringLiteral("KONTO"), QStringLiteral("ABR"), 1, 12, MusterLetztesJahr, 0, 0, o);
}
BENCHMARK(BM_Lohnkonten_JahrSemikolon)->Unit(benchmark::kMillisecond);

void BM_Lohnkonten_Betriebssummenblatt(benchmark::State& state) {
    const ImFirmenordner im(konten());
    Berichtsoptionen o;
    o.DBedit = QStringLiteral("4,5");
    o.DZedit = QStringLiteral("0,42");
    for (auto _ : state)
        BerichtLohnkonten(QStringLiteral("KONTO"), QStringLiteral("ABR"), 1, 12, MusterLetztesJahr, 0, 1, o);
}
BENCHMARK(BM_Lohnkonten_Betriebssummenblatt)->Unit(benchmark::kMillisecond);

} // namespace
