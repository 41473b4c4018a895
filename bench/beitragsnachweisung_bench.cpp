// The contribution statement of a generated employer (1,000 employees in five groups, 3 years
// of monthly payroll records) beside one plain read of the payroll file, the only file it reads.
// This loop runs warm, in one process with reused memory. The figures of the report after OK
// and of its writer alone, each first in a fresh process, are the ones the summary after the
// run prints (berichte_bench.cpp), listed in README.md.
#include "bench/BenchHilfen.h"
#include "output/Bericht.h"
#include "platform/Dialoge.h"
#include "reports/Beitragsnachweisung.h"
#include "store/Abrechnungsdatensatz.h"
#include "store/Dienstgeberdatensatz.h"
#include "store/Globale.h"
#include "store/Satzdatei.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr int Personen = 1000;
constexpr int ErstesJahr = 2014;
constexpr int Jahre = 3;

struct Nachweisordner : Firmenordner {
    Nachweisordner();
};

struct ImNachweisordner : ImFirmenordner {
    explicit ImNachweisordner(Nachweisordner& k) : ImFirmenordner(k), kennungVorher(Dienstgeberkennung) {
        Dienstgeberkennung = QStringLiteral("BEITRAG");
        BerichtDatei = QStringLiteral("kalm.doc");
    }
    ~ImNachweisordner() { Dienstgeberkennung = kennungVorher; }
    QString kennungVorher;
};

Nachweisordner::Nachweisordner() {
    const ImNachweisordner im(*this);
    Dienstgeberangaben.Name = QStringLiteral("Muster GmbH");
    Dienstgeberangaben.Bank = QStringLiteral("12345");
    Dienstgeberangaben.VersTraegerCode = QStringLiteral("11");
    Dienstgeberangaben.Telefon3 = QStringLiteral("1234567");

    const char* const gruppen[] = {"A1", "D1", "A3u", "A3y", "N24"};
    QByteArray abr;
    abr.reserve(qsizetype(Personen) * 12 * Jahre * Abrechnungsdatensatz::Groesse);
    Abrechnungsdatensatz a;
    for (int j = 0; j < Jahre; ++j)
        for (int m = 1; m <= 12; ++m)
            for (int i = 1; i <= Personen; ++i) {
                const char* g = gruppen[i % 5];
                const long double lfd = 1000 + i;
                const long double sz = (m == 6 || m == 11) ? lfd : 0;
                a.setSchluessel(i, ErstesJahr + j, m, 0);
                a.setText("Beitragsgruppe", QString::fromLatin1(g));
                a.setZahl("SVBeitragsgrundlage", lfd);
                a.setZahl("SVBeitragsGrundlageSonderzahlung", sz);
                a.setZahl("SV_AbzGes", (lfd + sz) * 0.1812L);
                for (const char* f : {"GrundlageKU", "GrundlageWF", "GrundlageIE"}) a.setZahl(f, lfd + sz);
                a.setZahl("BMVGbetrag", (lfd + sz) * 0.0153L);
                a.setText("AMPFG_RueckVerrGruppe", i % 5 == 2 ? QStringLiteral("N25b") : QString());
                a.setZahl("AMPFG_SVGrundlage", i % 5 == 2 ? lfd : 0);
                a.setGanzzahl("Kostenstelle", i % 3);
                abr += a.bytes();
            }
    DateiAtomarSchreiben(QStringLiteral("BEITRAG.ABR"), abr);
}

Nachweisordner& ordner() {
    static Nachweisordner k;
    return k;
}

Berichtsoptionen optionen(bool elda) {
    Berichtsoptionen o;
    o.ELDADateiCheckBox = elda;
    o.AnzMalusArbEdit = o.AnzMalusAngEdit = QStringLiteral("0");
    o.unbezUrlEdit = o.AufloesAbgEdit = QStringLiteral("0,00");
    o.AbfrageJahrEdit = QString::number(ErstesJahr + Jahre - 1);
    o.AbfrageMonatVonEdit = o.AbfrageMonatBisEdit = QStringLiteral("12");
    return o;
}

void BM_Beitragsnachweisung_DateiEinmalLesen(benchmark::State& state) {
    const ImNachweisordner im(ordner());
    for (auto _ : state) {
        std::int64_t summe = 0;
        SatzdateiEinmalLesen(QStringLiteral("BEITRAG.ABR"), Abrechnungsdatensatz::Groesse, summe);
        benchmark::DoNotOptimize(summe);
    }
}
BENCHMARK(BM_Beitragsnachweisung_DateiEinmalLesen)->Unit(benchmark::kMillisecond);

// the usual statement: one month, filed
void BM_Beitragsnachweisung_MonatMitELDA(benchmark::State& state) {
    const ImNachweisordner im(ordner());
    const Berichtsoptionen o = optionen(true);
    for (auto _ : state)
        BerichtBeitragsnachweisung(QStringLiteral("BEITRAG"), QStringLiteral("ABR"), 12, 12, ErstesJahr + Jahre - 1,
                                   0, 0, true, o);
}
BENCHMARK(BM_Beitragsnachweisung_MonatMitELDA)->Unit(benchmark::kMillisecond);

// a whole year, every record of it evaluated
void BM_Beitragsnachweisung_Jahr(benchmark::State& state) {
    const ImNachweisordner im(ordner());
    const Berichtsoptionen o = optionen(false);
    for (auto _ : state)
        BerichtBeitragsnachweisung(QStringLiteral("BEITRAG"), QStringLiteral("ABR"), 1, 12, ErstesJahr + Jahre - 1, 0,
                                   0, true, o);
}
BENCHMARK(BM_Beitragsnachweisung_Jahr)->Unit(benchmark::kMillisecond);

}  // namespace
