// The annual wage statement L16 of a year of a generated employer (1,000 employees, 3 years of
// monthly payroll records): every employee's sums and form texts, handed to a preview that
// only takes them, beside one plain read of the employee and payroll files.
// This loop runs warm, in one process with reused memory. The figures of the report after OK
// and of its writer alone, each first in a fresh process, are the ones the summary after the
// run prints (berichte_bench.cpp), listed in README.md.
#include "bench/BenchHilfen.h"
#include "output/Bericht.h"
#include "output/L16Formular.h"
#include "reports/LohnzettelL16.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

// every employee at one postcode, in a street with a sharp s
Firmenordner& firma() {
    static Firmenordner f({.kennung = QStringLiteral("L16"),
                           .dienstnehmer =
                               [](Personaldatensatz& p, int i) {
                                   p.setText("Strasse", QStringLiteral("Hauptstraße %1").arg(i));
                                   p.setGanzzahl("PLZ", 1010);
                               }},
                          true);  // "the next employee?": always yes
    return f;
}

// inside the firm's folder with a preview that only counts the forms
struct ImOrdner : ImFirmenordner {
    explicit ImOrdner(Firmenordner& f) : ImFirmenordner(f), vorschauVorher(l16Vorschau()) {
        l16Vorschau().neu = [this] { ++neu; };
        l16Vorschau().zeigen = [this](const QList<L16Text>& t) { texte += t.size(); ++formulare; };
    }
    ~ImOrdner() { l16Vorschau() = vorschauVorher; }
    L16Vorschau vorschauVorher;
    std::int64_t neu = 0, texte = 0, formulare = 0;
};

void BM_L16_DateienEinmalLesen(benchmark::State& state) {
    DateienEinmalLesenMessen(state, firma());
}
BENCHMARK(BM_L16_DateienEinmalLesen)->Unit(benchmark::kMillisecond);

void BM_L16_Jahr(benchmark::State& state) {
    ImOrdner im(firma());
    for (auto _ : state)
        LohnzettelL16(QStringLiteral("L16"), QStringLiteral("ABR"), 1, 12, MusterLetztesJahr, true, 0, 1, 31,
                      false, Berichtsoptionen{});
    state.counters["Formulare"] = double(im.formulare) / double(state.iterations());
}
BENCHMARK(BM_L16_Jahr)->Unit(benchmark::kMillisecond);

} // namespace
