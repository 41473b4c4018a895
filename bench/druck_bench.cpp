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
#include "platform/Dialoge.h"
#include "reports/Lohnabrechnung.h"
#include "store/Abrechnungsdatensatz.h"
#include "store/Dienstgeberdatensatz.h"
#include "store/Globale.h"
#include "store/Personaldatensatz.h"
#include "store/Routinen.h"
#include "store/Satzdatei.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr int Personen = 1000;
constexpr int Jahr = 2016;

struct Druckfirma : Firmenordner {
    Druckfirma() {
        const ImFirmenordner im(*this);
        const QString kennungVorher = Dienstgeberkennung;
        Dienstgeberkennung = QStringLiteral("DRUCK");
        BerichtDatei = QStringLiteral("kalm.doc");
        QList<Datensatz> per;
        for (int i = 1; i <= Personen; ++i) {
            Personaldatensatz p;
            p.setPersNr(i);
            p.setText("Vorname", QStringLiteral("Vorname%1").arg(i));
            p.setText("FamName", QStringLiteral("Müller%1").arg(i));
            p.setText("Strasse", QStringLiteral("Gasse %1").arg(i));
            p.setGanzzahl("PLZ", 1000 + i % 9000);
            p.setText("Ort", QStringLiteral("Wien"));
            per << p;
        }
        Satzdatei(QStringLiteral("DRUCK.PER"), Personaldatensatz::Groesse).schreiben(per, QStringLiteral("DRUCK.TMP"));
        Abrechnungsdatensatz a;
        a.setText("Beitragsgruppe", QStringLiteral("D1"));
        a.setGanzzahl("SozialeStellung", 3);
        for (const char* f : {"Gehalt", "Brutto", "BruttoGesamt", "SVBeitragsgrundlage"}) a.setZahl(f, 2500);
        a.setZahl("SV_AbzGes", 452.5L);
        a.setZahl("LohnsteuerBetrag", 312.43L);
        a.setZahl("NettoBetrag", 1735.07L);
        a.setZahl("Auszahlungsbetrag", 1735.07L);
        a.setLohnartenzeile(1, LohnartZeileBauen("1", "2", "Fahrtkosten (Bahn)", "150", true, true, true));
        QByteArray abr;
        for (int i = 1; i <= Personen; ++i) {
            a.setSchluessel(i, Jahr, 6, 0);
            abr += a.bytes();
        }
        DateiAtomarSchreiben(QStringLiteral("DRUCK.ABR"), abr);
        BerichtLohnabrechnung(QStringLiteral("DRUCK"), QStringLiteral("ABR"), 6, 6, Jahr, 0, Berichtsoptionen{});
        DateiAtomarSchreiben(QStringLiteral("KALM.TXT"), BerichtDateiLesen());
        Dienstgeberkennung = kennungVorher;
    }
};

Druckfirma& druckfirma() {
    static Druckfirma f;
    return f;
}

void BM_Druck_KalmTxtLesen(benchmark::State& state) {
    const ImFirmenordner im(druckfirma());
    for (auto _ : state)
        benchmark::DoNotOptimize(DateiLesen(QStringLiteral("KALM.TXT")));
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
        const Druckplan p = DruckplanErstellen(DateiLesen(QStringLiteral("KALM.TXT")), v);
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
        const PdfErgebnis e = PdfAusBericht(DateiLesen(QStringLiteral("KALM.TXT")), 10, ErstelltMitText(), t);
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
        benchmark::DoNotOptimize(PdfAusBericht(DateiLesen(QStringLiteral("KALM.TXT")), 10, ErstelltMitText(), t));
}
BENCHMARK(BM_Druck_PdfAufbau)->Unit(benchmark::kMillisecond);

} // namespace
