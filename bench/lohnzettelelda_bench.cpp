// The annual wage statements (.BG and .LF) of a generated employer (1,000 employees, 3 years of
// monthly payroll records) beside one plain read of the employee and payroll files.
// This loop runs warm, in one process with reused memory. The figures of the report after OK
// and of its writer alone, each first in a fresh process, are the ones the summary after the
// run prints (berichte_bench.cpp), listed in README.md.
#include "bench/BenchHilfen.h"
#include "editions/Ausgabeparameter.h"
#include "platform/Dialoge.h"
#include "platform/Shell.h"
#include "reports/LohnzettelELDA.h"
#include "store/Abrechnungsdatensatz.h"
#include "store/Dienstgeberdatensatz.h"
#include "store/Globale.h"
#include "store/Personaldatensatz.h"
#include "store/Satzdatei.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <utility>

namespace {

constexpr int Personen = 1000;
constexpr int ErstesJahr = 2014;
constexpr int Jahre = 3;

struct Lohnzettelfirma : Firmenordner {
    ShellAufzeichnung shell;

    Lohnzettelfirma();
};

// inside the firm's folder with its dialogs and shell while it lives
struct ImOrdner : ImFirmenordner {
    explicit ImOrdner(Lohnzettelfirma& f) : ImFirmenordner(f) { shellSetzen(&f.shell); }
    ~ImOrdner() { shellSetzen(nullptr); }
};

Lohnzettelfirma::Lohnzettelfirma() {
    const ImOrdner im(*this);
    Dienstgeberangaben.Name = QStringLiteral("Muster GmbH");
    Dienstgeberangaben.Fax1 = QStringLiteral("123/4567");
    Dienstgeberangaben.Bank = QStringLiteral("12345");
    Dienstgeberangaben.Notiz = QStringLiteral("7");
    Dienstgeberangaben.VersTraegerCode = QStringLiteral("11");

    QList<Datensatz> per;
    for (int i = 1; i <= Personen; ++i) {
        Personaldatensatz p;
        p.setPersNr(i);
        p.setText("Vorname", QStringLiteral("Vorname%1").arg(i));
        p.setText("FamName", QStringLiteral("Familienname%1").arg(i));
        p.setText("SVNr", QStringLiteral("%1010180").arg(1000 + i % 9000));
        p.setText("Strasse", QStringLiteral("Gasse %1").arg(i));
        p.setGanzzahl("PLZ", 1000 + i % 9000);
        p.setText("Ort", QStringLiteral("Wien"));
        p.setZahl("PREI", 696);
        per << p;
    }
    Satzdatei(QStringLiteral("BENCH.PER"), Personaldatensatz::Groesse).schreiben(per, QStringLiteral("BENCH.TMP"));

    Abrechnungsdatensatz a;
    for (const char* f : {"Brutto", "BruttoGesamt", "SVBeitragsgrundlage"}) a.setZahl(f, 2500.37L);
    a.setZahl("SV_AbzGes", 453.07L);
    a.setZahl("SV_DN_Gesamt", 453.07L);
    a.setZahl("LstGesamt", 312.43L);
    a.setZahl("BMVGbetrag", 38.26L);
    a.setZahl("Freibetr", 10.01L);
    a.setZahl("SachbezuegeAbre", 18.5L);
    QByteArray abr;
    abr.reserve(qsizetype(Personen) * 12 * Jahre * Abrechnungsdatensatz::Groesse);
    for (int j = 0; j < Jahre; ++j)
        for (int m = 1; m <= 12; ++m)
            for (int i = 1; i <= Personen; ++i) {
                a.setSchluessel(i, ErstesJahr + j, m, 0);
                a.setZahl("Sonderzahlung", m == 6 || m == 11 ? 2500.37L : 0);
                abr += a.bytes();
            }
    DateiAtomarSchreiben(QStringLiteral("BENCH.ABR"), abr);
}

Lohnzettelfirma& firma() {
    static Lohnzettelfirma f;
    return f;
}

void BM_LohnzettelELDA_DateienEinmalLesen(benchmark::State& state) {
    const ImOrdner im(firma());
    for (auto _ : state) BeideDateienEinmalLesen(QStringLiteral("BENCH"));
}
BENCHMARK(BM_LohnzettelELDA_DateienEinmalLesen)->Unit(benchmark::kMillisecond);

// the same as whole-file reads into memory
void BM_LohnzettelELDA_DateienGanzLesen(benchmark::State& state) {
    const ImOrdner im(firma());
    for (auto _ : state) {
        benchmark::DoNotOptimize(DateiLesen(QStringLiteral("BENCH.PER")));
        benchmark::DoNotOptimize(DateiLesen(QStringLiteral("BENCH.ABR")));
    }
}
BENCHMARK(BM_LohnzettelELDA_DateienGanzLesen)->Unit(benchmark::kMillisecond);

void BM_LohnzettelELDA_Jahr(benchmark::State& state) {
    const ImOrdner im(firma());
    Berichtsoptionen o;
    o.AbfrageJahrEdit = QString::number(ErstesJahr + Jahre - 1);
    o.AbfrageMonatVonEdit = QStringLiteral("1");
    o.AbfrageMonatBisEdit = QStringLiteral("12");
    for (auto _ : state)
        LohnzettelELDA(QStringLiteral("BENCH"), QStringLiteral("ABR"), 1, 1, 31, 12, ErstesJahr + Jahre - 1, 0, false,
                       o);
    state.counters["BytesLF"] = double(QFile(QStringLiteral("ELDA/BENCH") + o.AbfrageJahrEdit
                                             + QStringLiteral("0112.LF")).size());
}
BENCHMARK(BM_LohnzettelELDA_Jahr)->Unit(benchmark::kMillisecond);

}  // namespace
