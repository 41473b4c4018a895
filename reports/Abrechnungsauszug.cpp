#include "reports/Abrechnungsauszug.h"

#include "store/Abrechnungsdatensatz.h"
#include "store/Gleitzahl6.h"
#include "store/Satzdatei.h"

#include <vector>

namespace {

using A = Abrechnungsdatensatz;

using Listen::rohInt32;
using Listen::rohZahl;

}  // namespace

void Abrechnungsauszug::satzLesen(std::int64_t i, char* ziel) const {
    datei->satzLesen(periode.at(std::size_t(i)).index, ziel);
}

std::shared_ptr<const Abrechnungsauszug> AbrechnungsauszugLesen(const QString& datei, std::int32_t vonMonat,
                                                                std::int32_t bisMonat, std::int32_t jahr,
                                                                const std::vector<std::int32_t>* nurDiese) {
    const QString name = DateinameAufloesen(datei);
    auto a = std::make_shared<Abrechnungsauszug>();
    a->vonMonat = vonMonat;
    a->bisMonat = bisMonat;
    a->jahr = jahr;
    const bool alle = nurDiese == nullptr;
    if (!alle) {
        a->nummern = *nurDiese;
        a->konten.resize(a->nummern.size());
        // a number given twice keeps its first place
        for (std::size_t i = 0; i < a->nummern.size(); ++i)
            if (!a->index.contains(a->nummern[i])) a->index.insert(a->nummern[i], std::int32_t(i));
    }
    // the employee's place; every employee of the file gets one in the order first met when
    // none were given
    const auto platz = [&](std::int32_t nr) -> std::int32_t {
        if (!alle) return a->platz(nr);
        const auto it = a->index.constFind(nr);
        if (it != a->index.constEnd()) return it.value();
        const auto p = std::int32_t(a->nummern.size());
        a->index.insert(nr, p);
        a->nummern.push_back(nr);
        a->konten.emplace_back();
        return p;
    };
    auto abr = std::make_shared<const Satzdurchgang>(name, A::Groesse);
    a->datei = abr;
    abr->durchlaufen([&](const char* satz, std::int64_t index) {
        const std::int32_t j = rohInt32(satz, A::OffJahr);
        if (j > jahr) return;
        const std::int32_t nr = rohInt32(satz, A::OffPersNr);
        const std::int32_t p = platz(nr);
        if (p < 0) return;
        const std::int32_t m = rohInt32(satz, A::OffMonat);
        const bool monat = j == jahr && m == vonMonat;
        if (monat || j < jahr || m < vonMonat) {
            Abrechnungsauszug::Konto& k = a->konten[std::size_t(p)];
            const long double urlaub = rohZahl(satz, A::OffUrlaubsKontoTage);
            const long double zeit = rohZahl(satz, A::OffZeitKontoStd);
            if (monat) {
                Listen::addieren(k.urlaubMonat, urlaub);
                Listen::addieren(k.zeitMonat, zeit);
            }
            Listen::addieren(k.urlaubGesamt, urlaub);
            Listen::addieren(k.zeitGesamt, zeit);
        }
        if (j == jahr && m >= vonMonat && m <= bisMonat) a->periode.push_back({index, nr, m, p});
    });
    return a;
}
