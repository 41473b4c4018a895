// The period and account reports and the employee lists of a generated employer (1,000
// employees, 3 years of monthly payroll records) beside one plain read of the employee and
// payroll files.
// This loop runs warm, in one process with reused memory. The figures of the report after OK
// and of its writer alone, each first in a fresh process, are the ones the summary after the
// run prints (berichte_bench.cpp), listed in README.md.
#include "bench/BenchHilfen.h"
#include "output/Bericht.h"
#include "platform/Dialoge.h"
#include "reports/Beitragsgrundlagen.h"
#include "reports/Dienstnehmerlisten.h"
#include "reports/Zeitkonten.h"
#include "store/Abrechnungsdatensatz.h"
#include "store/Dienstgeberdatensatz.h"
#include "store/Globale.h"
#include "store/Personaldatensatz.h"
#include "store/Satzdatei.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <utility>

namespace {

constexpr int Personen = 1000;
constexpr int ErstesJahr = 2014;
constexpr int Jahre = 3;
constexpr int Berichtsjahr = ErstesJahr + Jahre - 1;

struct Firma : Firmenordner {
    Firma() {
        const ImFirmenordner im(*this);
        Dienstgeberkennung = QStringLiteral("BENCH");
        BerichtDatei = QStringLiteral("kalm.doc");
        Dienstgeberangaben.Anrede = QStringLiteral("Firma");
        Dienstgeberangaben.Name = QStringLiteral("Muster GmbH");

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
            p.setText("Beitragsgruppe", QStringLiteral("D1"));
            p.setText("Bemerkungen", QString(60, u'x'));
            p.setZahl("Gehalt", 2500);
            per << p;
        }
        Satzdatei(QStringLiteral("BENCH.PER"), Personaldatensatz::Groesse).schreiben(per, QStringLiteral("BENCH.TMP"));

        // in save order: each month all employees
        Abrechnungsdatensatz a;
        a.setZahl("Normalstunden", 173.2L);
        a.setZahl("Ueberstunden50", 4.5L);
        a.setZahl("Urlaubstunden", 8);
        a.setZahl("SVBeitragsgrundlage", 2500);
        a.setZahl("SVBeitragsGrundlageSonderzahlung", 1250);
        a.setZahl("UrlaubsKontoTage", -1.5L);
        a.setZahl("ZeitKontoStd", 2.25L);
        QByteArray abr;
        abr.reserve(qsizetype(Personen) * 12 * Jahre * Abrechnungsdatensatz::Groesse);
        for (int j = 0; j < Jahre; ++j)
            for (int m = 1; m <= 12; ++m)
                for (int i = 1; i <= Personen; ++i) {
                    a.setSchluessel(i, ErstesJahr + j, m, 0);
                    abr += a.bytes();
                }
        DateiAtomarSchreiben(QStringLiteral("BENCH.ABR"), abr);
    }
};

Firma& firma() {
    static Firma f;
    return f;
}

// one read of both files in large blocks, touching each record's key
void BM_Zeitkonten_DateienEinmalLesen(benchmark::State& state) {
    const ImFirmenordner im(firma());
    for (auto _ : state) BeideDateienEinmalLesen(QStringLiteral("BENCH"));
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
