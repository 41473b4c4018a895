// The municipal tax declaration (with its XML file) and the monthly wage-tax and levy report of a
// generated employer (1,000 employees, 3 years of monthly payroll records), beside one plain
// read of the employee and payroll files.
// This loop runs warm, in one process with reused memory. The figures of the report after OK
// and of its writer alone, each first in a fresh process, are the ones the summary after the
// run prints (berichte_bench.cpp), listed in README.md.
#include "bench/BenchHilfen.h"
#include "reports/Kommunalsteuer.h"
#include "reports/Lohnsteuermeldung.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <array>

namespace {

constexpr int Berichtsjahr = MusterLetztesJahr;

// every fiftieth employee over sixty
Firmenordner& firma() {
    static Firmenordner f(
        {.dienstnehmer = [](Personaldatensatz& p, int i) { p.setSchalter("ueberSechzig", i % 50 == 0); }});
    return f;
}

void BM_Abgaben_DateienEinmalLesen(benchmark::State& state) {
    DateienEinmalLesenMessen(state, firma());
}
BENCHMARK(BM_Abgaben_DateienEinmalLesen)->Unit(benchmark::kMillisecond);

void BM_Abgaben_Kommunalsteuererklaerung(benchmark::State& state) {
    const ImFirmenordner im(firma());
    std::array<long double, 60> abgabe{};
    Berichtsoptionen o;
    o.ELDADateiCheckBox = false;
    for (auto _ : state)
        BerichtKommunalsteuererklaerung(QStringLiteral("BENCH"), QStringLiteral("ABR"), 1, 12, Berichtsjahr, 3, false,
                                        abgabe, 0, o);
}
BENCHMARK(BM_Abgaben_Kommunalsteuererklaerung)->Unit(benchmark::kMillisecond);

void BM_Abgaben_KommunalsteuererklaerungStandortMitDGA(benchmark::State& state) {
    const ImFirmenordner im(firma());
    std::array<long double, 60> abgabe{};
    abgabe.fill(2);
    Berichtsoptionen o;
    o.ELDADateiCheckBox = false;
    for (auto _ : state)
        BerichtKommunalsteuererklaerung(QStringLiteral("BENCH"), QStringLiteral("ABR"), 1, 12, Berichtsjahr, 3, true,
                                        abgabe, 2, o);
}
BENCHMARK(BM_Abgaben_KommunalsteuererklaerungStandortMitDGA)->Unit(benchmark::kMillisecond);

void BM_Abgaben_LohnsteuerDBDZ(benchmark::State& state) {
    const ImFirmenordner im(firma());
    Berichtsoptionen o;
    for (auto _ : state)
        BerichtLohnsteuerDBDZ(QStringLiteral("BENCH"), QStringLiteral("ABR"), 6, 6, Berichtsjahr, 4.5L, 0.42L, 3, 4,
                              1, 2, 0, true, o);
    state.counters["Bytes"] = double(QFile(QStringLiteral("kalm.doc")).size());
}
BENCHMARK(BM_Abgaben_LohnsteuerDBDZ)->Unit(benchmark::kMillisecond);

}  // namespace
