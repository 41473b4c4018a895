// The month's payslips and the whole path after "OK" in the options window, on generated
// employers of 1,000 and 5,000 employees with 3 years of monthly payroll records (80 MB and
// 400 MB payroll files), each beside one in-process read of the same two files.
//
// Reference (LZ_EinmalLesen/N): one sequential pass over the employee and the payroll file in
// 1 MiB blocks through the record layer, touching every record, as every writer reads them.
// LZ_Lohnzettel/N: BerichtLohnabrechnung for June of the last year, all employees (text layout).
// LZ_NachOK/N: what OK runs after the option files: the work file emptied, the dispatcher with
// the missing-record check (nobody missing), the payslip writer, and the copies "KALM.TXT" and
// "KALM.HTM" of the viewer's conversion (the viewer window itself is not opened).
// The records are what a save writes: all ten wage-type rows, one in use, nine unused.
//
// LZ_EinmalLesenKalt/N: the reference read after 64 MB of other memory traffic. At 1,000
// employees the 80 MB payroll file stays in this machine's 300 MB last-level cache between the
// iterations of the plain read (about 5 ms, 16 GB/s), which no report run can count on: inside
// a report the same pass takes 9-11 ms, as the cold read does. At 5,000 (400 MB) both agree.
//
// This loop runs warm, in one process with reused memory. The figures of the report after OK
// and of its writer alone, each first in a fresh process, are the ones the summary after the
// run prints (berichte_bench.cpp), listed in README.md.
#include "bench/BenchHilfen.h"
#include "output/Bericht.h"
#include "reports/Druckdispatcher.h"
#include "reports/Lohnabrechnung.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int LetztesJahr = MusterLetztesJahr;
constexpr int Monat = 6;

Firmenordner& firma(int personen) {
    static std::map<int, std::unique_ptr<Firmenordner>> firmen;
    auto& f = firmen[personen];
    if (!f) f = std::make_unique<Firmenordner>(Musterdaten{.personen = personen});
    return *f;
}

// one read of both files in large blocks, touching each record's key
void LZ_EinmalLesen(benchmark::State& state) {
    DateienEinmalLesenMessen(state, firma(int(state.range(0))));
}

// the same read after 64 MB of other memory traffic, as a report meets the files: at 1,000
// employees the 80 MB payroll file otherwise stays in this machine's large last-level cache
// between the iterations of the plain read, which no report run can count on
void LZ_EinmalLesenKalt(benchmark::State& state) {
    const ImFirmenordner im(firma(int(state.range(0))));
    std::vector<char> fremd(std::size_t(64) << 20);
    for (auto _ : state) {
        state.PauseTiming();
        std::memset(fremd.data(), fremd[0] + 1, fremd.size());
        state.ResumeTiming();
        BeideDateienEinmalLesen(QStringLiteral("BENCH"));
    }
}

void LZ_Lohnzettel(benchmark::State& state) {
    const ImFirmenordner im(firma(int(state.range(0))));
    Berichtsoptionen o;
    o.ZeilenEdit = QStringLiteral("6");
    for (auto _ : state)
        BerichtLohnabrechnung(QStringLiteral("BENCH"), QStringLiteral("ABR"), Monat, Monat, LetztesJahr, 0, o);
    state.counters["Bytes"] = double(QFile(QStringLiteral("kalm.doc")).size());
}

void LZ_NachOK(benchmark::State& state) {
    const ImFirmenordner im(firma(int(state.range(0))));
    Berichtsschreiber& s = berichtsschreiber();
    const Berichtsschreiber vorher = s;
    // the viewer's conversion and copies, without its window
    s.Anzeigen = [](int, const QString&) {
        QStringList zeilen;
        return BerichtKopienSchreiben(ExportFuerExcel, zeilen);
    };
    // as the payslip launcher leaves the options window
    Optionenattrappe f(Berichtsschluessel::Lohnabrechnung, Monat, Monat, LetztesJahr,
                       {{QStringLiteral("ZeilenEdit"), QStringLiteral("6")}});
    for (auto _ : state) {
        BerichtText::leeren();
        druckOptionOK(f);
    }
    s = vorher;
    if (QFile(QStringLiteral("KALM.TXT")).size() != QFile(QStringLiteral("kalm.doc")).size() ||
        QFile(QStringLiteral("kalm.doc")).size() == 0)
        state.SkipWithError("keine Lohnzettel");
}

void LZ_MonatSemikolon(benchmark::State& state) {
    const ImFirmenordner im(firma(int(state.range(0))));
    Berichtsoptionen o;
    o.ExportFuerExcel = true;
    for (auto _ : state)
        BerichtLohnabrechnung(QStringLiteral("BENCH"), QStringLiteral("ABR"), Monat, Monat, LetztesJahr, 0, o);
}

} // namespace

#define ZQ_LZ(f) BENCHMARK(f)->Unit(benchmark::kMillisecond)->UseRealTime()->Arg(1000)->Arg(5000)
ZQ_LZ(LZ_EinmalLesen);
ZQ_LZ(LZ_EinmalLesenKalt);
ZQ_LZ(LZ_Lohnzettel);
ZQ_LZ(LZ_NachOK);
BENCHMARK(LZ_MonatSemikolon)->Unit(benchmark::kMillisecond)->UseRealTime()->Arg(1000);

