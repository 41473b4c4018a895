// Printing plan and PDF export of a month's payslips of 1,000 employees, beside one read of
// "KALM.TXT" (the report text both start from).
// This loop runs warm, in one process with reused memory; the export's figure in a fresh
// process, for 5,000 payslips beside one read of "KALM.TXT" and one durable write of as many
// bytes as the PDF has, is the one the summary after the run prints (berichte_bench.cpp),
// listed in README.md.
#include "bench/BenchHilfen.h"
#include "output/Bericht.h"
#include "output/Druckplaner.h"
#include "output/PdfExport.h"
#include "reports/Lohnabrechnung.h"
#include "store/Routinen.h"
#include "store/Satzdatei.h"

#include <QDateTime>
#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

constexpr int Jahr = 2016;

// a wage-type text with brackets
Abrechnungsdatensatz abrechnung() {
    Abrechnungsdatensatz a = MusterAbrechnung();
    a.setLohnartenzeile(1, LohnartZeileBauen("1", "2", "Fahrtkosten (Bahn)", "150", true, true, true));
    return a;
}

// the June payslips of a year as "KALM.TXT"
struct Druckfirma : Firmenordner {
    Druckfirma()
        : Firmenordner({.kennung = QStringLiteral("DRUCK"),
                        .erstesJahr = Jahr,
                        .jahre = 1,
                        .dienstnehmer =
                            [](Personaldatensatz& p, int i) { p.setText("FamName", QStringLiteral("Müller%1").arg(i)); },
                        .abrechnung = abrechnung()}) {
        const ImFirmenordner im(*this);
        BerichtLohnabrechnung(QStringLiteral("DRUCK"), QStringLiteral("ABR"), 6, 6, Jahr, 0, Berichtsoptionen{});
        DateiAtomarSchreiben(QStringLiteral("KALM.TXT"), DateiLesen(BerichtDateiName(), BerichtHoechstens));
    }
};

Druckfirma& druckfirma() {
    static Druckfirma f;
    return f;
}

void BM_Druck_KalmTxtLesen(benchmark::State& state) {
    const ImFirmenordner im(druckfirma());
    for (auto _ : state)
        benchmark::DoNotOptimize(DateiLesen(QStringLiteral("KALM.TXT"), BerichtHoechstens));
    state.counters["Bytes"] = double(QFile(QStringLiteral("KALM.TXT")).size());
}
BENCHMARK(BM_Druck_KalmTxtLesen)->Unit(benchmark::kMillisecond);

void BM_Druck_Seitenplan(benchmark::State& state) {
    const ImFirmenordner im(druckfirma());
    Druckvorgaben v;
    v.n = 10;
    v.logo = true;
    v.fusszeile = ErstelltMitText();
    std::int64_t seiten = 0;
    for (auto _ : state) {
        const Druckplan p = DruckplanErstellen(DateiLesen(QStringLiteral("KALM.TXT"), BerichtHoechstens), v);
        seiten = p.seiten.size();
        benchmark::DoNotOptimize(seiten);
    }
    state.counters["Seiten"] = double(seiten);
}
BENCHMARK(BM_Druck_Seitenplan)->Unit(benchmark::kMillisecond);

void BM_Druck_PdfExport(benchmark::State& state) {
    const ImFirmenordner im(druckfirma());
    const QDateTime t(QDate(2016, 6, 30), QTime(12, 0));
    qsizetype groesse = 0;
    for (auto _ : state) {
        const PdfErgebnis e = PdfAusBericht(DateiLesen(QStringLiteral("KALM.TXT"), BerichtHoechstens), 10, ErstelltMitText(), t);
        DateiAtomarSchreiben(QStringLiteral("Bericht.PDF"), e.pdf);
        groesse = e.pdf.size();
    }
    state.counters["Bytes"] = double(groesse);
}
BENCHMARK(BM_Druck_PdfExport)->Unit(benchmark::kMillisecond);

// the same without writing the file
void BM_Druck_PdfAufbau(benchmark::State& state) {
    const ImFirmenordner im(druckfirma());
    const QDateTime t(QDate(2016, 6, 30), QTime(12, 0));
    for (auto _ : state)
        benchmark::DoNotOptimize(PdfAusBericht(DateiLesen(QStringLiteral("KALM.TXT"), BerichtHoechstens), 10, ErstelltMitText(), t));
}
BENCHMARK(BM_Druck_PdfAufbau)->Unit(benchmark::kMillisecond);

} // namespace
