// The monthly calculation on the employee window's working memory (with the fast number
// routines and, "...Exakt", with every number routine on its exact reference path), a whole month end to end
// and a year of twelve months for one employee, and the annual sixth in December against a
// payroll file of 1,000 employees x 12 months x 3 years, beside one plain read of that file.
// The file is generated in the working folder the benchmark program runs in.
// Measured: one month's calculation (Monat_GanzEndeZuEnde, Monat_Berechnen) with the fast number
// routines takes 0.31-0.39x (Monat_GanzEndeZuEnde) and 0.35-0.55x (Monat_Berechnen) of the time
// with the exact reference routines (about 9 us against 16-30 us); the summary after the run
// prints the ratio.
#include "bench/BenchHilfen.h"
#include "payroll/Abrechnung.h"
#include "store/Abrechnungsdatei.h"
#include "store/Abrechnungsdatensatz.h"
#include "store/Gleitzahl6.h"
#include "store/Zahlen.h"

#include <QByteArray>
#include <QFile>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

constexpr int Personen = 1000;
constexpr int Jahre = 3;
constexpr int LetztesJahr = 2016;
constexpr std::int32_t PersonNahEnde = 990;
const char* const Datei = "LOHN.ABR";

void setzeZahl(QByteArray& b, qsizetype off, long double v) {
    Gleitzahl6Schreiben(reinterpret_cast<std::uint8_t*>(b.data() + off), v);
}

// in save order: each month all employees
void dateiErzeugen() {
    static bool erzeugt = false;
    if (erzeugt) return;
    QFile abr(QString::fromLatin1(Datei));
    if (!abr.open(QIODevice::WriteOnly)) std::abort();
    QByteArray monat(qsizetype(Personen) * AbrechnungsdatensatzGroesse, '\0');
    for (int j = 0; j < Jahre; ++j)
        for (int m = 1; m <= 12; ++m) {
            for (int p = 0; p < Personen; ++p) {
                const qsizetype o = qsizetype(p) * AbrechnungsdatensatzGroesse;
                AbrechnungsschluesselSetzen(monat, o, p + 1, LetztesJahr - Jahre + 1 + j, m);
                setzeZahl(monat, o + Abrechnungsdatensatz::OffBrutto, 2000 + p + m * 10.25L);
                setzeZahl(monat, o + Abrechnungsdatensatz::OffSachbezuegeAbre, 50);
                setzeZahl(monat, o + Abrechnungsdatensatz::OffSonderzahlung, m == 6 ? 2000 : 0);
                setzeZahl(monat, o + Abrechnungsdatensatz::OffSZSVfrei, 0);
                setzeZahl(monat, o + Abrechnungsdatensatz::OffLstFreibetragSZ, m == 6 ? 620 : 0);
            }
            abr.write(monat);
        }
    abr.close();
    erzeugt = true;
}

// the earlier eleven months in memory: the calculation without the file
class ElfMonate : public FruehereAbrechnungen {
public:
    std::vector<FruehereAbrechnung> lesen(std::int32_t, std::int32_t, std::int32_t vorMonat) override {
        std::vector<FruehereAbrechnung> v;
        for (int k = vorMonat - 1; k >= 1; --k) v.push_back({k, 0, 2500.5L, 50, k == 6 ? 620.0L : 0, k == 6 ? 2500.0L : 0, 0});
        return v;
    }
};

void dezember(PersFormModell& m) {
    m.setText(PF::MonatComboBox, QStringLiteral("12"));
    m.setText(PF::JahrComboBox, QStringLiteral("2016"));
    m.setText(PF::PersNrEdit, QString::number(PersonNahEnde));
    m.setText(PF::GehaltEdit, QStringLiteral("2500,50"));
    m.setText(PF::StundenlohnEdit, QStringLiteral("18,20"));
    m.setText(PF::Ueberstunden50Edit, QStringLiteral("12"));
    m.setText(PF::Ueberstunden100Edit, QStringLiteral("3,5"));
    m.setText(PF::MehrstundenEdit, QStringLiteral("4"));
    m.setText(PF::MehrstdSatzEdit, QStringLiteral("15,60"));
    m.setText(PF::MehrstdZuschlagEdit, QStringLiteral("25"));
    m.setText(PF::davonNachtZuschl, QStringLiteral("120"));
    m.setText(PF::ZulageEdit, QStringLiteral("150"));
    m.setText(PF::SachbezuegeEdit, QStringLiteral("50"));
    m.setText(PF::SonderzahlungEdit, QStringLiteral("2500,50"));
    m.setAngehakt(PF::BMVGcheckBox, true);
}

void Monat_Berechnen(benchmark::State& st) {
    PersFormModell m;
    dezember(m);
    ElfMonate monate;
    for (auto _ : st) {
        Abrechnung a(m, monate);
        a.berechnen();
        benchmark::DoNotOptimize(a.SteuerfreieZuschlaege);
    }
}

// the same with every number routine on its exact reference path (what the fast path saves)
void Monat_BerechnenExakt(benchmark::State& st) {
    ZahlenNurExakt(true);
    Monat_Berechnen(st);
    ZahlenNurExakt(false);
}

void Monat_BerechnenMitDatei(benchmark::State& st) {
    dateiErzeugen();
    PersFormModell m;
    dezember(m);
    AbrechnungsdateiQuelle quelle(QStringLiteral("LOHN"));
    for (auto _ : st) AbrechnungBerechnen(m, quelle);
}

void Sechstel_Dezember(benchmark::State& st) {
    dateiErzeugen();
    PersFormModell m;
    dezember(m);
    m.setText(PF::BruttoEdit, QStringLiteral("2600,00"));
    AbrechnungsdateiQuelle quelle(QStringLiteral("LOHN"));
    for (auto _ : st) JahressechstelBerechnen(m, quelle);
    if (m.text(PF::SummeLstFreibetrSZEdit) != QStringLiteral("620")) st.SkipWithError("falsche Summe");
}

void Sechstel_EinmalLesen(benchmark::State& st) {
    dateiErzeugen();
    std::unique_ptr<char[]> puffer(new char[1 << 20]);
    for (auto _ : st) {
        const int fd = ::open(Datei, O_RDONLY);
        std::int64_t summe = 0;
        ssize_t k;
        while ((k = ::read(fd, puffer.get(), 1 << 20)) > 0) summe += k;
        ::close(fd);
        benchmark::DoNotOptimize(summe);
    }
}

// a month that runs through every step: salaried, group A1 with all levies, benefits in kind,
// a special payment partly above the sixth, the e-card fee, expenses and the commuter credit
void ganzerMonat(PersFormModell& m, int monat) {
    dezember(m);
    m.setText(PF::MonatComboBox, QString::number(monat));
    m.setText(PF::BeitragsgruppeComboBox, QStringLiteral("A1"));
    m.setText(PF::TageMaxSV, QStringLiteral("30"));
    m.setText(PF::SonderzahlungEdit, monat == 6 || monat == 11 ? QStringLiteral("2500,50") : QStringLiteral("0"));
    m.setText(PF::ServiceEntgelt_eCardEdit, monat == 11 ? QStringLiteral("10,40") : QStringLiteral("0"));
    m.setText(PF::SpesenersatzEdit, QStringLiteral("35,20"));
    m.setText(PF::freiwillBeitrEdit, QStringLiteral("12,00"));
    m.setText(PF::BPEND_Edit, QStringLiteral("696"));
    for (PF f : {PF::KU, PF::WF, PF::LK, PF::SW}) m.setAngehakt(f, true);
}

void Monat_GanzEndeZuEnde(benchmark::State& st) {
    PersFormModell m;
    ganzerMonat(m, 12);
    ElfMonate monate;
    for (auto _ : st) AbrechnungBerechnen(m, monate);
    if (m.text(PF::NettoBetragEdit).isEmpty()) st.SkipWithError("kein Netto");
}

void Monat_GanzEndeZuEndeExakt(benchmark::State& st) {
    ZahlenNurExakt(true);
    Monat_GanzEndeZuEnde(st);
    ZahlenNurExakt(false);
}

// January to December for one employee, each month over the payroll file, read once a month
void Jahr_ZwoelfMonateMitDatei(benchmark::State& st) {
    dateiErzeugen();
    PersFormModell m;
    AbrechnungsdateiQuelle quelle(QStringLiteral("LOHN"));
    for (auto _ : st)
        for (int monat = 1; monat <= 12; ++monat) {
            ganzerMonat(m, monat);
            AbrechnungBerechnen(m, quelle);
        }
}

} // namespace

BENCHMARK(Monat_GanzEndeZuEnde)->Unit(benchmark::kMicrosecond);
BENCHMARK(Monat_GanzEndeZuEndeExakt)->Unit(benchmark::kMicrosecond);
BENCHMARK(Jahr_ZwoelfMonateMitDatei)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Monat_Berechnen)->Unit(benchmark::kMicrosecond);
BENCHMARK(Monat_BerechnenExakt)->Unit(benchmark::kMicrosecond);
BENCHMARK(Monat_BerechnenMitDatei)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Sechstel_Dezember)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Sechstel_EinmalLesen)->Unit(benchmark::kMillisecond)->UseRealTime();
