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
#include "platform/Dialoge.h"
#include "reports/Abrechnungsauszug.h"
#include "reports/Druckdispatcher.h"
#include "reports/DruOptFenster.h"
#include "reports/Lohnabrechnung.h"
#include "store/Abrechnungsdatensatz.h"
#include "store/Dienstgeberdatensatz.h"
#include "store/Globale.h"
#include "store/Personaldatensatz.h"
#include "store/Routinen.h"
#include "store/Satzdatei.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int ErstesJahr = 2014;
constexpr int Jahre = 3;
constexpr int LetztesJahr = ErstesJahr + Jahre - 1;
constexpr int Monat = 6;

struct Firma : Firmenordner {
    explicit Firma(int personen) {
        const ImFirmenordner im(*this);
        Dienstgeberkennung = QStringLiteral("BENCH");
        BerichtDatei = QStringLiteral("kalm.doc");
        Dienstgeberangaben.Anrede = QStringLiteral("Firma");
        Dienstgeberangaben.Name = QStringLiteral("Muster GmbH");
        Dienstgeberangaben.Plz = QStringLiteral("1010");
        Dienstgeberangaben.Ort = QStringLiteral("Wien");
        Dienstgeberangaben.Strasse = QStringLiteral("Ring 1");

        QList<Datensatz> per;
        for (int i = 1; i <= personen; ++i) {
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

        // in save order: each month all employees
        Abrechnungsdatensatz a;
        a.setText("Bank", QStringLiteral("BKAUATWW"));
        a.setText("BankKtoNr", QStringLiteral("AT611904300234573201"));
        a.setText("Beitragsgruppe", QStringLiteral("D1"));
        a.setGanzzahl("SozialeStellung", 3);
        for (const char* f : {"Gehalt", "Brutto", "BruttoGesamt", "SVBeitragsgrundlage"}) a.setZahl(f, 2500);
        a.setZahl("SV_AbzGes", 452.5L);
        a.setZahl("GrundlageLST", 2047.5L);
        a.setZahl("LohnsteuerBetrag", 312.43L);
        a.setZahl("LstGesamt", 312.43L);
        a.setZahl("NettoBetrag", 1735.07L);
        a.setZahl("Auszahlungsbetrag", 1735.07L);
        a.setZahl("BMVGbetrag", 38.25L);
        a.setZahl("UrlaubsKontoTage", -1);
        a.setZahl("ZeitKontoStd", 1.5L);
        a.setLohnartenzeile(1, LohnartZeileBauen("1", "2", "Fahrtkosten", "150", true, true, true));
        for (int k = 2; k <= Abrechnungsdatensatz::AnzahlLohnartenzeilen; ++k)
            a.setLohnartenzeile(k, LohnartZeileBauen("0", "0", "", "0", false, false, false));
        QFile abr(QStringLiteral("BENCH.ABR"));
        if (!abr.open(QIODevice::WriteOnly)) std::abort();
        QByteArray monat;
        monat.reserve(qsizetype(personen) * Abrechnungsdatensatz::Groesse);
        for (int j = 0; j < Jahre; ++j)
            for (int m = 1; m <= 12; ++m) {
                monat.clear();
                for (int i = 1; i <= personen; ++i) {
                    a.setSchluessel(i, ErstesJahr + j, m, 0);
                    monat += a.bytes();
                }
                if (abr.write(monat) != monat.size()) std::abort();
            }
    }
};

Firma& firma(int personen) {
    static std::map<int, std::unique_ptr<Firma>> firmen;
    auto& f = firmen[personen];
    if (!f) f = std::make_unique<Firma>(personen);
    return *f;
}

// the options window as the payslip launcher leaves it, without widgets
class Optionen : public DruOptFenster {
public:
    Optionen() {
        texte_ = {{QStringLiteral("DruckErgebnis"), Berichtsschluessel::Lohnabrechnung},
                  {QStringLiteral("AbfrageMonatVonEdit"), QString::number(Monat)},
                  {QStringLiteral("AbfrageMonatBisEdit"), QString::number(Monat)},
                  {QStringLiteral("AbfrageJahrEdit"), QString::number(LetztesJahr)},
                  {QStringLiteral("ZeilenEdit"), QStringLiteral("6")}};
    }
    QString text(const QString& name) const override { return texte_.value(name); }
    void setzeText(const QString& name, const QString& text) override { texte_[name] = text; }
    bool angehakt(const QString&) const override { return false; }
    void setzeAngehakt(const QString&, bool) override {}
    bool sichtbar(const QString& name) const override { return name == QStringLiteral("AbfrageMonatVonEdit"); }
    void setzeSichtbar(const QString&, bool) override {}
    void setzePosition(const QString&, int, int) override {}
    int auswahl(const QString&) const override { return 0; }
    void setzeStatus(const QString&) override {}
    void zeigen() override {}
    void schliessen() override {}
    void AbbrechenClick() override {}
    void VersteckeOptionen() override {}

private:
    QHash<QString, QString> texte_;
};

// one read of both files in large blocks, touching each record's key
void LZ_EinmalLesen(benchmark::State& state) {
    const ImFirmenordner im(firma(int(state.range(0))));
    for (auto _ : state) BeideDateienEinmalLesen(QStringLiteral("BENCH"));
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
    Optionen f;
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

namespace {
// the extract of the payroll file alone (the one read the check and the writer share)
void LZ_Auszug(benchmark::State& state) {
    const ImFirmenordner im(firma(int(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(AbrechnungsauszugLesen(QStringLiteral("BENCH.ABR"), Monat, Monat, LetztesJahr));
}
} // namespace
ZQ_LZ(LZ_Auszug);
