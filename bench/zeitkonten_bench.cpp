// The period and account reports and the employee lists of a generated employer (1,000
// employees, 3 years of monthly payroll records) beside one plain read of the employee and
// payroll files.
// This loop runs warm, in one process with reused memory. The figures of the report after OK
// and of its writer alone, each first in a fresh process, are the ones the summary after the
// run prints (berichte_bench.cpp), listed in README.md.
#include "bench/BenchHilfen.h"
#include "reports/Beitragsgrundlagen.h"
#include "reports/Dienstnehmerlisten.h"
#include "reports/Zeitkonten.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int Berichtsjahr = MusterLetztesJahr;

// hours, leave and time accounts the same every month
Abrechnungsdatensatz abrechnung() {
    Abrechnungsdatensatz a;
    a.setZahl("Normalstunden", 173.2L);
    a.setZahl("Ueberstunden50", 4.5L);
    a.setZahl("Urlaubstunden", 8);
    a.setZahl("SVBeitragsgrundlage", 2500);
    a.setZahl("SVBeitragsGrundlageSonderzahlung", 1250);
    a.setZahl("UrlaubsKontoTage", -1.5L);
    a.setZahl("ZeitKontoStd", 2.25L);
    return a;
}

// a salary and long remarks on every employee, for the employee lists
Firmenordner& firma() {
    static Firmenordner f({.dienstnehmer =
                               [](Personaldatensatz& p, int) {
                                   p.setText("Bemerkungen", QString(60, u'x'));
                                   p.setZahl("Gehalt", 2500);
                               },
                           .abrechnung = abrechnung(),
                           .monat = {}});
    return f;
}

// one read of both files in large blocks, touching each record's key
void BM_Zeitkonten_DateienEinmalLesen(benchmark::State& state) {
    DateienEinmalLesenMessen(state, firma());
}
BENCHMARK(BM_Zeitkonten_DateienEinmalLesen)->Unit(benchmark::kMillisecond);

void BM_Zeitkonten_DienstnehmerZeitenJahr(benchmark::State& state) {
    const ImFirmenordner im(firma());
    for (auto _ : state) BerichtDienstnehmerZeiten(QStringLiteral("BENCH"), QStringLiteral("ABR"), 1, 12, Berichtsjahr);
}
BENCHMARK(BM_Zeitkonten_DienstnehmerZeitenJahr)->Unit(benchmark::kMillisecond);

void BM_Zeitkonten_UrlaubsZeitkontoAlle(benchmark::State& state) {
    const ImFirmenordner im(firma());
    for (auto _ : state) BerichtUrlaubsZeitkonto(QStringLiteral("BENCH"), QStringLiteral("ABR"), 1, 12, Berichtsjahr, 0);
}
BENCHMARK(BM_Zeitkonten_UrlaubsZeitkontoAlle)->Unit(benchmark::kMillisecond);

void BM_Zeitkonten_BeitragsgrundlagenJahr(benchmark::State& state) {
    const ImFirmenordner im(firma());
    for (auto _ : state) BerichtBeitragsgrundlagen(QStringLiteral("BENCH"), QStringLiteral("ABR"), 1, 12, Berichtsjahr);
}
BENCHMARK(BM_Zeitkonten_BeitragsgrundlagenJahr)->Unit(benchmark::kMillisecond);

void BM_Zeitkonten_DienstnehmerDaten(benchmark::State& state) {
    const ImFirmenordner im(firma());
    for (auto _ : state) ListeDienstnehmerDaten(QStringLiteral("BENCH"), QStringLiteral("PER"));
}
BENCHMARK(BM_Zeitkonten_DienstnehmerDaten)->Unit(benchmark::kMillisecond);

}  // namespace
