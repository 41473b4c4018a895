// The month's transfer and booking list and a work and wage confirmation of a generated
// employer (1,000 employees, 3 years of monthly payroll records) beside one plain read of the
// employee and payroll files.
// This loop runs warm, in one process with reused memory. The figures of the report after OK
// and of its writer alone, each first in a fresh process, are the ones the summary after the
// run prints (berichte_bench.cpp), listed in README.md.
#include "bench/BenchHilfen.h"
#include "output/Bericht.h"
#include "reports/Ueberweisungsliste.h"
#include "store/Routinen.h"

#include <QFile>

#include <benchmark/benchmark.h>

namespace {

// the names on the payroll records and a second wage-type row
Abrechnungsdatensatz abrechnung() {
    Abrechnungsdatensatz a = MusterAbrechnung();
    a.setText("FamName", QStringLiteral("Familienname"));
    a.setText("Vorname", QStringLiteral("Vorname"));
    a.setText("Ort", QStringLiteral("Wien"));
    a.setLohnartenzeile(2, LohnartZeileBauen("12", "3", "Schmutzzulage", "25", true, true, true));
    return a;
}

// the four social positions in turn
Firmenordner& firma() {
    static Firmenordner f({.abrechnung = abrechnung(),
                           .satz = [](Abrechnungsdatensatz& a, int i, int) { a.setGanzzahl("SozialeStellung", i % 4); }});
    return f;
}

// one read of both files in large blocks, touching each record's key
void BM_Ueberweisungsliste_DateienEinmalLesen(benchmark::State& state) {
    DateienEinmalLesenMessen(state, firma());
}
BENCHMARK(BM_Ueberweisungsliste_DateienEinmalLesen)->Unit(benchmark::kMillisecond);

void BM_Ueberweisungsliste_Monat(benchmark::State& state) {
    const ImFirmenordner im(firma());
    const Berichtsoptionen o;
    for (auto _ : state)
        BerichtUeberweisungsliste(QStringLiteral("BENCH"), QStringLiteral("ABR"), 6, 6, MusterLetztesJahr, 0, 0,
                                  0, o);
    state.counters["Bytes"] = double(QFile(QStringLiteral("kalm.doc")).size());
}
BENCHMARK(BM_Ueberweisungsliste_Monat)->Unit(benchmark::kMillisecond);

void BM_Ueberweisungsliste_Bestaetigung(benchmark::State& state) {
    const ImFirmenordner im(firma());
    const Berichtsoptionen o;
    for (auto _ : state)
        BerichtUeberweisungsliste(QStringLiteral("BENCH"), QStringLiteral("ABR"), 6, 6, MusterLetztesJahr, 500,
                                  0, 1, o);
}
BENCHMARK(BM_Ueberweisungsliste_Bestaetigung)->Unit(benchmark::kMillisecond);

}  // namespace
