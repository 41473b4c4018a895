// The annual wage statement L16 of a year of a generated employer (1,000 employees, 3 years of
// monthly payroll records): every employee's sums and form texts, handed to a preview that
// only takes them, beside one plain read of the employee and payroll files.
// This loop runs warm, in one process with reused memory. The figures of the report after OK
// and of its writer alone, each first in a fresh process, are the ones the summary after the
// run prints (berichte_bench.cpp), listed in README.md.
#include "bench/BenchHilfen.h"
#include "output/L16Formular.h"
#include "platform/Dialoge.h"
#include "reports/LohnzettelL16.h"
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

struct L16Firma : Firmenordner {
    L16Firma();
};

struct ImOrdner : ImFirmenordner {
    explicit ImOrdner(L16Firma& k)
        : ImFirmenordner(k), kennungVorher(Dienstgeberkennung), vorschauVorher(l16Vorschau()) {
        Dienstgeberkennung = QStringLiteral("L16");
        BerichtDatei = QStringLiteral("kalm.doc");
        l16Vorschau().neu = [this] { ++neu; };
        l16Vorschau().zeigen = [this](const QList<L16Text>& t) { texte += t.size(); ++formulare; };
    }
    ~ImOrdner() {
        l16Vorschau() = vorschauVorher;
        Dienstgeberkennung = kennungVorher;
    }
    QString kennungVorher;
    L16Vorschau vorschauVorher;
    std::int64_t neu = 0, texte = 0, formulare = 0;
};

L16Firma::L16Firma() : Firmenordner(true) {  // "the next employee?": always yes
    const ImOrdner im(*this);
    Dienstgeberangaben.Anrede = QStringLiteral("Firma");
    Dienstgeberangaben.Name = QStringLiteral("Muster GmbH");

    QList<Datensatz> per;
    for (int i = 1; i <= Personen; ++i) {
        Personaldatensatz p;
        p.setPersNr(i);
        p.setText("SVNr", QStringLiteral("%1 010180").arg(1000 + i));
        p.setText("Vorname", QStringLiteral("Vorname%1").arg(i));
        p.setText("FamName", QStringLiteral("Familienname%1").arg(i));
        p.setText("Strasse", QStringLiteral("Hauptstraße %1").arg(i));
        p.setGanzzahl("PLZ", 1010);
        p.setText("Ort", QStringLiteral("Wien"));
        p.setText("SVtraeger", QStringLiteral("11"));
        per << p;
    }
    Satzdatei(QStringLiteral("L16.PER"), Personaldatensatz::Groesse).schreiben(per, QStringLiteral("L16.TMP"));

    Abrechnungsdatensatz a;
    for (const char* f : {"Gehalt", "Brutto", "SVBeitragsgrundlage"}) a.setZahl(f, 2500);
    a.setZahl("SV_DN_Gesamt", 452.5L);
    a.setZahl("SV_AbzGes", 452.5L);
    a.setZahl("LstGesamt", 312.43L);
    a.setZahl("BMVGbetrag", 38.25L);
    a.setZahl("Freibetr", 58);
    a.setZahl("NormArbeitszeit", 58);
    QByteArray abr;
    abr.reserve(qsizetype(Personen) * 12 * Jahre * Abrechnungsdatensatz::Groesse);
    for (int j = 0; j < Jahre; ++j)
        for (int m = 1; m <= 12; ++m) {
            const bool sz = m == 6 || m == 11;
            a.setZahl("Sonderzahlung", sz ? 2500 : 0);
            a.setZahl("SVBeitragsGrundlageSonderzahlung", sz ? 2500 : 0);
            a.setZahl("SV_DN_SZ_Gesamt", sz ? 428 : 0);
            for (int i = 1; i <= Personen; ++i) {
                a.setSchluessel(i, ErstesJahr + j, m, 0);
                abr += a.bytes();
            }
        }
    DateiAtomarSchreiben(QStringLiteral("L16.ABR"), abr);
}

L16Firma& firma() {
    static L16Firma k;
    return k;
}

void BM_L16_DateienEinmalLesen(benchmark::State& state) {
    const ImOrdner im(firma());
    for (auto _ : state) BeideDateienEinmalLesen(QStringLiteral("L16"));
}
BENCHMARK(BM_L16_DateienEinmalLesen)->Unit(benchmark::kMillisecond);

void BM_L16_Jahr(benchmark::State& state) {
    ImOrdner im(firma());
    for (auto _ : state)
        LohnzettelL16(QStringLiteral("L16"), QStringLiteral("ABR"), 1, 12, ErstesJahr + Jahre - 1, true, 0, 1, 31,
                      false, Berichtsoptionen{});
    state.counters["Formulare"] = double(im.formulare) / double(state.iterations());
}
BENCHMARK(BM_L16_Jahr)->Unit(benchmark::kMillisecond);

} // namespace
