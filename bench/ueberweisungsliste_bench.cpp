// The month's transfer and booking list and a work and wage confirmation of a generated
// employer (1,000 employees, 3 years of monthly payroll records) beside one plain read of the
// employee and payroll files.
// This loop runs warm, in one process with reused memory. The figures of the report after OK
// and of its writer alone, each first in a fresh process, are the ones the summary after the
// run prints (berichte_bench.cpp), listed in README.md.
#include "bench/BenchHilfen.h"
#include "output/Bericht.h"
#include "platform/Dialoge.h"
#include "reports/Ueberweisungsliste.h"
#include "store/Abrechnungsdatensatz.h"
#include "store/Dienstgeberdatensatz.h"
#include "store/Globale.h"
#include "store/Personaldatensatz.h"
#include "store/Routinen.h"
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

struct Firma : Firmenordner {
    Firma() {
        const ImFirmenordner im(*this);
        Dienstgeberkennung = QStringLiteral("BENCH");
        BerichtDatei = QStringLiteral("kalm.doc");
        Dienstgeberangaben.Anrede = QStringLiteral("Firma");
        Dienstgeberangaben.Name = QStringLiteral("Muster GmbH");
        Dienstgeberangaben.Plz = QStringLiteral("1010");
        Dienstgeberangaben.Ort = QStringLiteral("Wien");
        Dienstgeberangaben.Strasse = QStringLiteral("Ring 1");

        QList<Datensatz> per;
        for (int i = 1; i <= Personen; ++i) {
            Personaldatensatz p;
            p.setPersNr(i);
            p.setText("Vorname", QStringLiteral("Vorname%1").arg(i));
            p.setText("FamName", QStringLiteral("Familienname%1").arg(i));
            p.setText("Strasse", QStringLiteral("Gasse %1").arg(i));
            p.setGanzzahl("PLZ", 1000 + i % 9000);
            p.setText("Ort", QStringLiteral("Wien"));
            per << p;
        }
        Satzdatei(QStringLiteral("BENCH.PER"), Personaldatensatz::Groesse).schreiben(per, QStringLiteral("BENCH.TMP"));

        // in save order: each month all employees, the four social positions in turn
        Abrechnungsdatensatz a;
        a.setText("FamName", QStringLiteral("Familienname"));
        a.setText("Vorname", QStringLiteral("Vorname"));
        a.setText("Ort", QStringLiteral("Wien"));
        a.setText("Bank", QStringLiteral("BKAUATWW"));
        a.setText("BankKtoNr", QStringLiteral("AT611904300234573201"));
        for (const char* f : {"Gehalt", "Brutto", "BruttoGesamt"}) a.setZahl(f, 2500);
        a.setZahl("SV_AbzGes", 452.5L);
        a.setZahl("LohnsteuerBetrag", 312.43L);
        a.setZahl("LstGesamt", 312.43L);
        a.setZahl("NettoBetrag", 1735.07L);
        a.setZahl("Auszahlungsbetrag", 1735.07L);
        a.setLohnartenzeile(1, LohnartZeileBauen("1", "2", "Fahrtkosten", "150", true, true, true));
        a.setLohnartenzeile(2, LohnartZeileBauen("12", "3", "Schmutzzulage", "25", true, true, true));
        QByteArray abr;
        abr.reserve(qsizetype(Personen) * 12 * Jahre * Abrechnungsdatensatz::Groesse);
        for (int j = 0; j < Jahre; ++j)
            for (int m = 1; m <= 12; ++m)
                for (int i = 1; i <= Personen; ++i) {
                    a.setSchluessel(i, ErstesJahr + j, m, 0);
                    a.setGanzzahl("SozialeStellung", i % 4);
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
void BM_Ueberweisungsliste_DateienEinmalLesen(benchmark::State& state) {
    const ImFirmenordner im(firma());
    for (auto _ : state) BeideDateienEinmalLesen(QStringLiteral("BENCH"));
}
BENCHMARK(BM_Ueberweisungsliste_DateienEinmalLesen)->Unit(benchmark::kMillisecond);

void BM_Ueberweisungsliste_Monat(benchmark::State& state) {
    const ImFirmenordner im(firma());
    const Berichtsoptionen o;
    for (auto _ : state)
        BerichtUeberweisungsliste(QStringLiteral("BENCH"), QStringLiteral("ABR"), 6, 6, ErstesJahr + Jahre - 1, 0, 0,
                                  0, o);
    state.counters["Bytes"] = double(QFile(QStringLiteral("kalm.doc")).size());
}
BENCHMARK(BM_Ueberweisungsliste_Monat)->Unit(benchmark::kMillisecond);

void BM_Ueberweisungsliste_Bestaetigung(benchmark::State& state) {
    const ImFirmenordner im(firma());
    const Berichtsoptionen o;
    for (auto _ : state)
        BerichtUeberweisungsliste(QStringLiteral("BENCH"), QStringLiteral("ABR"), 6, 6, ErstesJahr + Jahre - 1, 500,
                                  0, 1, o);
}
BENCHMARK(BM_Ueberweisungsliste_Bestaetigung)->Unit(benchmark::kMillisecond);

}  // namespace
