// The municipal tax declaration (with its XML file) and the monthly wage-tax and levy report of a
// generated employer (1,000 employees, 3 years of monthly payroll records), beside one plain
// read of the employee and payroll files.
// This loop runs warm, in one process with reused memory. The figures of the report after OK
// and of its writer alone, each first in a fresh process, are the ones the summary after the
// run prints (berichte_bench.cpp), listed in README.md.
#include "bench/BenchHilfen.h"
#include "output/Bericht.h"
#include "platform/Dialoge.h"
#include "reports/Kommunalsteuer.h"
#include "reports/Lohnsteuermeldung.h"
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

struct Firma;

// inside the firm's folder with its dialogs and employer while it lives
struct ImOrdner : ImFirmenordner {
    explicit ImOrdner(Firma& f);
    ~ImOrdner();
    QString kennungVorher;
    DienstgeberTexte angabenVorher;
};

struct Firma : Firmenordner {
    DienstgeberTexte angaben;

    Firma() {
        angaben.Anrede = QStringLiteral("Firma");
        angaben.Name = QStringLiteral("Muster GmbH");
        angaben.Plz = QStringLiteral("1010");
        angaben.Ort = QStringLiteral("Wien");
        angaben.Strasse = QStringLiteral("Ring 1");
        angaben.Notiz = QStringLiteral("07");
        angaben.Fax1 = QStringLiteral("1234567");
        angaben.Blz = QStringLiteral("90001");
        const ImOrdner im(*this);

        QList<Datensatz> per;
        for (int i = 1; i <= Personen; ++i) {
            Personaldatensatz p;
            p.setPersNr(i);
            p.setText("Vorname", QStringLiteral("Vorname%1").arg(i));
            p.setText("FamName", QStringLiteral("Familienname%1").arg(i));
            p.setText("Beitragsgruppe", QStringLiteral("D1"));
            p.setGanzzahl("gehoertZuStandort", 1 + i % 2);
            p.setSchalter("ueberSechzig", i % 50 == 0);
            per << p;
        }
        Satzdatei(QStringLiteral("BENCH.PER"), Personaldatensatz::Groesse).schreiben(per, QStringLiteral("BENCH.TMP"));

        Abrechnungsdatensatz a;
        a.setZahl("Brutto", 2500);
        a.setZahl("BruttoGesamt", 2500);
        a.setZahl("SachbezuegeAbre", 120);
        a.setZahl("LstGesamt", 312.43L);
        a.setZahl("DbDzKommStFreierBetrag", 15);
        QByteArray abr;
        abr.reserve(qsizetype(Personen) * 12 * Jahre * Abrechnungsdatensatz::Groesse);
        for (int j = 0; j < Jahre; ++j)
            for (int m = 1; m <= 12; ++m)
                for (int i = 1; i <= Personen; ++i) {
                    a.setSchluessel(i, ErstesJahr + j, m, 0);
                    a.setZahl("Sonderzahlung", m == 6 || m == 11 ? 2500 : 0);
                    abr += a.bytes();
                }
        DateiAtomarSchreiben(QStringLiteral("BENCH.ABR"), abr);
    }
};

ImOrdner::ImOrdner(Firma& f)
    : ImFirmenordner(f), kennungVorher(Dienstgeberkennung), angabenVorher(Dienstgeberangaben) {
    Dienstgeberkennung = QStringLiteral("BENCH");
    BerichtDatei = QStringLiteral("kalm.doc");
    Dienstgeberangaben = f.angaben;
}

ImOrdner::~ImOrdner() {
    Dienstgeberangaben = angabenVorher;
    Dienstgeberkennung = kennungVorher;
}

Firma& firma() {
    static Firma f;
    return f;
}

void BM_Abgaben_DateienEinmalLesen(benchmark::State& state) {
    const ImOrdner im(firma());
    for (auto _ : state) BeideDateienEinmalLesen(QStringLiteral("BENCH"));
}
BENCHMARK(BM_Abgaben_DateienEinmalLesen)->Unit(benchmark::kMillisecond);

void BM_Abgaben_Kommunalsteuererklaerung(benchmark::State& state) {
    const ImOrdner im(firma());
    std::array<long double, 60> abgabe{};
    Berichtsoptionen o;
    o.ELDADateiCheckBox = false;
    for (auto _ : state)
        BerichtKommunalsteuererklaerung(QStringLiteral("BENCH"), QStringLiteral("ABR"), 1, 12, Berichtsjahr, 3, false,
                                        abgabe, 0, o);
}
BENCHMARK(BM_Abgaben_Kommunalsteuererklaerung)->Unit(benchmark::kMillisecond);

void BM_Abgaben_KommunalsteuererklaerungStandortMitDGA(benchmark::State& state) {
    const ImOrdner im(firma());
    std::array<long double, 60> abgabe{};
    abgabe.fill(2);
    Berichtsoptionen o;
    o.ELDADateiCheckBox = false;
    for (auto _ : state)
        BerichtKommunalsteuererklaerung(QStringLiteral("BENCH"), QStringLiteral("ABR"), 1, 12, Berichtsjahr, 3, true,
                                        abgabe, 2, o);
}
BENCHMARK(BM_Abgaben_KommunalsteuererklaerungStandortMitDGA)->Unit(benchmark::kMillisecond);

void BM_Abgaben_LohnsteuerDBDZ(benchmark::State& state) {
    const ImOrdner im(firma());
    Berichtsoptionen o;
    for (auto _ : state)
        BerichtLohnsteuerDBDZ(QStringLiteral("BENCH"), QStringLiteral("ABR"), 6, 6, Berichtsjahr, 4.5L, 0.42L, 3, 4,
                              1, 2, 0, true, o);
    state.counters["Bytes"] = double(QFile(QStringLiteral("kalm.doc")).size());
}
BENCHMARK(BM_Abgaben_LohnsteuerDBDZ)->Unit(benchmark::kMillisecond);

}  // namespace
