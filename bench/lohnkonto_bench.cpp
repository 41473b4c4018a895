// The wage accounts and the company totals sheet of a year of a generated employer (1,000
// employees, 3 years of monthly payroll records) beside one plain read of the employee and
// payroll files.
// This loop runs warm, in one process with reused memory. The figures of the report after OK
// and of its writer alone, each first in a fresh process, are the ones the summary after the
// run prints (berichte_bench.cpp), listed in README.md.
#include "bench/BenchHilfen.h"
#include "output/Bericht.h"
#include "platform/Dialoge.h"
#include "reports/Lohnkonto.h"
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

struct Konten : Firmenordner {
    Konten();
};

// inside the firm's folder with its dialogs while it lives
struct ImOrdner : ImFirmenordner {
    explicit ImOrdner(Konten& k) : ImFirmenordner(k), kennungVorher(Dienstgeberkennung) {
        Dienstgeberkennung = QStringLiteral("KONTO");
        BerichtDatei = QStringLiteral("kalm.doc");
    }
    ~ImOrdner() { Dienstgeberkennung = kennungVorher; }
    QString kennungVorher;
};

Konten::Konten() {
    const ImOrdner im(*this);
    Dienstgeberangaben.Anrede = QStringLiteral("Firma");
    Dienstgeberangaben.Name = QStringLiteral("Muster GmbH");
    Dienstgeberangaben.Plz = QStringLiteral("1010");
    Dienstgeberangaben.Ort = QStringLiteral("Wien");
    Dienstgeberangaben.Strasse = QStringLiteral("Ring 1");

    QList<Datensatz> per;
    for (int i = 1; i <= Personen; ++i) {
        Personaldatensatz p;
        p.setPersNr(i);
        p.setText("SVNr", QStringLiteral("%1 010180").arg(1000 + i));
        p.setText("Vorname", QStringLiteral("Vorname%1").arg(i));
        p.setText("FamName", QStringLiteral("Familienname%1").arg(i));
        p.setText("Ort", QStringLiteral("Wien"));
        p.setText("EintrittsDatum", QStringLiteral("01.01.2010"));
        p.setText("Beitragsgruppe", QStringLiteral("D1"));
        p.setText("SVtraeger", QStringLiteral("11"));
        per << p;
    }
    Satzdatei(QStringLiteral("KONTO.PER"), Personaldatensatz::Groesse).schreiben(per, QStringLiteral("KONTO.TMP"));

    // in save order: each month all employees; a special payment in June and November
    Abrechnungsdatensatz a;
    a.setText("Beitragsgruppe", QStringLiteral("D1"));
    a.setGanzzahl("gehoertZuStandort", 1);
    for (const char* f : {"Gehalt", "Brutto", "SVBeitragsgrundlage"}) a.setZahl(f, 2500);
    a.setZahl("SV_DN_Gesamt", 452.5L);
    a.setZahl("SV_AbzGes", 452.5L);
    a.setZahl("GrundlageLST", 2047.5L);
    a.setZahl("LohnsteuerBetrag", 312.43L);
    a.setZahl("LstGesamt", 312.43L);
    a.setZahl("BMVGbetrag", 38.25L);
    a.setZahl("Krankensch", 15);
    a.setZahl("NormArbeitszeit", 58);
    a.setText("Bemerkungen", QStringLiteral("Monatsbezug"));
    QByteArray abr;
    abr.reserve(qsizetype(Personen) * 12 * Jahre * Abrechnungsdatensatz::Groesse);
    for (int j = 0; j < Jahre; ++j)
        for (int m = 1; m <= 12; ++m) {
            const bool sz = m == 6 || m == 11;
            a.setZahl("Sonderzahlung", sz ? 2500 : 0);
            a.setZahl("SVBeitragsGrundlageSonderzahlung", sz ? 2500 : 0);
            a.setZahl("SV_DN_SZ_Gesamt", sz ? 428 : 0);
            a.setZahl("BruttoGesamt", sz ? 5000 : 2500);
            a.setZahl("NettoBetrag", sz ? 3735.07L - 428 : 1735.07L);
            a.setZahl("Auszahlungsbetrag", sz ? 3720.07L - 428 : 1720.07L);
            a.setZahl("ServiceEntgelt_eCard", m == 11 ? 10.4L : 0);
            for (int i = 1; i <= Personen; ++i) {
                a.setSchluessel(i, ErstesJahr + j, m, 0);
                abr += a.bytes();
            }
        }
    DateiAtomarSchreiben(QStringLiteral("KONTO.ABR"), abr);
}

Konten& konten() {
    static Konten k;
    return k;
}

// one read of both files in large blocks, touching each record's key
void BM_Lohnkonten_DateienEinmalLesen(benchmark::State& state) {
    const ImOrdner im(konten());
    for (auto _ : state) BeideDateienEinmalLesen(QStringLiteral("KONTO"));
}
BENCHMARK(BM_Lohnkonten_DateienEinmalLesen)->Unit(benchmark::kMillisecond);

void BM_Lohnkonten_Jahr(benchmark::State& state) {
    const ImOrdner im(konten());
    Berichtsoptionen o;
    for (auto _ : state)
        BerichtLohnkonten(QStringLiteral("KONTO"), QStringLiteral("ABR"), 1, 12, ErstesJahr + Jahre - 1, 0, 0, o);
    state.counters["Bytes"] = double(QFile(QStringLiteral("kalm.doc")).size());
}
BENCHMARK(BM_Lohnkonten_Jahr)->Unit(benchmark::kMillisecond);

void BM_Lohnkonten_JahrSemikolon(benchmark::State& state) {
    const ImOrdner im(konten());
    Berichtsoptionen o;
    o.ExportFuerExcel = true;
    for (auto _ : state)
        BerichtLohnkonten(QStringLiteral("KONTO"), QStringLiteral("ABR"), 1, 12, ErstesJahr + Jahre - 1, 0, 0, o);
}
BENCHMARK(BM_Lohnkonten_JahrSemikolon)->Unit(benchmark::kMillisecond);

void BM_Lohnkonten_Betriebssummenblatt(benchmark::State& state) {
    const ImOrdner im(konten());
    Berichtsoptionen o;
    o.DBedit = QStringLiteral("4,5");
    o.DZedit = QStringLiteral("0,42");
    for (auto _ : state)
        BerichtLohnkonten(QStringLiteral("KONTO"), QStringLiteral("ABR"), 1, 12, ErstesJahr + Jahre - 1, 0, 1, o);
}
BENCHMARK(BM_Lohnkonten_Betriebssummenblatt)->Unit(benchmark::kMillisecond);

} // namespace
