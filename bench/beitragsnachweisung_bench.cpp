// The contribution statement of a generated employer (1,000 employees in five groups, 3 years
// of monthly payroll records) beside one plain read of the payroll file, the only file it reads.
// This loop runs warm, in one process with reused memory. The figures of the report after OK
// and of its writer alone, each first in a fresh process, are the ones the summary after the
// run prints (berichte_bench.cpp), listed in README.md.
#include "bench/BenchHilfen.h"
#include "reports/Beitragsnachweisung.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

// the payroll file alone: five contribution groups in turn, one of them with a refund group,
// bases that differ by employee and three cost centres
void satz(Abrechnungsdatensatz& a, int i, int monat) {
    const char* const gruppen[] = {"A1", "D1", "A3u", "A3y", "N24"};
    const long double lfd = 1000 + i;
    const long double sz = (monat == 6 || monat == 11) ? lfd : 0;
    a.setText("Beitragsgruppe", QString::fromLatin1(gruppen[i % 5]));
    a.setZahl("SVBeitragsgrundlage", lfd);
    a.setZahl("SVBeitragsGrundlageSonderzahlung", sz);
    a.setZahl("SV_AbzGes", (lfd + sz) * 0.1812L);
    for (const char* f : {"GrundlageKU", "GrundlageWF", "GrundlageIE"}) a.setZahl(f, lfd + sz);
    a.setZahl("BMVGbetrag", (lfd + sz) * 0.0153L);
    a.setText("AMPFG_RueckVerrGruppe", i % 5 == 2 ? QStringLiteral("N25b") : QString());
    a.setZahl("AMPFG_SVGrundlage", i % 5 == 2 ? lfd : 0);
    a.setGanzzahl("Kostenstelle", i % 3);
}

Firmenordner& ordner() {
    static Firmenordner k({.kennung = QStringLiteral("BEITRAG"),
                           .mitPersonal = false,
                           .abrechnung = Abrechnungsdatensatz(),
                           .monat = {},
                           .satz = satz});
    return k;
}

Berichtsoptionen optionen(bool elda) {
    Berichtsoptionen o;
    o.ELDADateiCheckBox = elda;
    o.AnzMalusArbEdit = o.AnzMalusAngEdit = QStringLiteral("0");
    o.unbezUrlEdit = o.AufloesAbgEdit = QStringLiteral("0,00");
    o.AbfrageJahrEdit = QString::number(MusterLetztesJahr);
    o.AbfrageMonatVonEdit = o.AbfrageMonatBisEdit = QStringLiteral("12");
    return o;
}

void BM_Beitragsnachweisung_DateiEinmalLesen(benchmark::State& state) {
    const ImFirmenordner im(ordner());
    for (auto _ : state) {
        std::int64_t summe = 0;
        SatzdateiEinmalLesen(QStringLiteral("BEITRAG.ABR"), Abrechnungsdatensatz::Groesse, summe);
        benchmark::DoNotOptimize(summe);
    }
}
BENCHMARK(BM_Beitragsnachweisung_DateiEinmalLesen)->Unit(benchmark::kMillisecond);

// the usual statement: one month, filed
void BM_Beitragsnachweisung_MonatMitELDA(benchmark::State& state) {
    const ImFirmenordner im(ordner());
    const Berichtsoptionen o = optionen(true);
    for (auto _ : state)
        BerichtBeitragsnachweisung(QStringLiteral("BEITRAG"), QStringLiteral("ABR"), 12, 12, MusterLetztesJahr,
                                   0, 0, true, o);
}
BENCHMARK(BM_Beitragsnachweisung_MonatMitELDA)->Unit(benchmark::kMillisecond);

// a whole year, every record of it evaluated
void BM_Beitragsnachweisung_Jahr(benchmark::State& state) {
    const ImFirmenordner im(ordner());
    const Berichtsoptionen o = optionen(false);
    for (auto _ : state)
        BerichtBeitragsnachweisung(QStringLiteral("BEITRAG"), QStringLiteral("ABR"), 1, 12, MusterLetztesJahr, 0,
                                   0, true, o);
}
BENCHMARK(BM_Beitragsnachweisung_Jahr)->Unit(benchmark::kMillisecond);

}  // namespace
