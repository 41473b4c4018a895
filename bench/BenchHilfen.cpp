#include "bench/BenchHilfen.h"

#include "store/Abrechnungsdatensatz.h"
#include "store/Personaldatensatz.h"
#include "store/Satzdatei.h"

#include <benchmark/benchmark.h>

void SatzdateiEinmalLesen(const QString& name, int satzgroesse, std::int64_t& summe) {
    Satzdurchgang d(name, satzgroesse);
    d.durchlaufen([&](const char* satz, std::int64_t) { summe += satz[12]; });
}

void BeideDateienEinmalLesen(const QString& kennung) {
    std::int64_t summe = 0;
    SatzdateiEinmalLesen(kennung + QStringLiteral(".PER"), Personaldatensatz::Groesse, summe);
    SatzdateiEinmalLesen(kennung + QStringLiteral(".ABR"), Abrechnungsdatensatz::Groesse, summe);
    benchmark::DoNotOptimize(summe);
}
