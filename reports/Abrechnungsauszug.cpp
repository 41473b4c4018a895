#include "reports/Abrechnungsauszug.h"

#include "store/Abrechnungsdatensatz.h"
#include "store/Gleitzahl6.h"
#include "store/Satzdatei.h"

#include <cstring>
#include <vector>

namespace {

using A = Abrechnungsdatensatz;

using Listen::rohInt32;
using Listen::rohZahl;

// The extract of the employees given, the file's ranges read at once. Each range keeps, in file
// order, the amounts its records add to the accounts and the places of its records of the
// period; the sums are then added range after range, so in file order as one pass adds them.
void teileLesen(Abrechnungsauszug& a, const Satzdurchgang& abr) {
    struct Posten {
        std::int32_t platz;
        bool monat;
        long double urlaub, zeit;
    };
    struct Bereich {
        std::vector<Posten> posten;
        std::vector<Abrechnungsauszug::Stelle> periode;
    };
    const int teile = Satzdurchgang::teileHoechstens();
    std::vector<Bereich> bereiche(static_cast<std::size_t>(teile));
    abr.durchlaufenInTeilen(teile, [&](int t, const char* satz, std::int64_t index) {
        const std::int32_t j = rohInt32(satz, A::OffJahr);
        if (j > a.jahr) return;
        const std::int32_t nr = rohInt32(satz, A::OffPersNr);
        const std::int32_t p = a.index[nr];
        if (p < 0) return;
        Bereich& b = bereiche[std::size_t(t)];
        const std::int32_t m = rohInt32(satz, A::OffMonat);
        const bool monat = j == a.jahr && m == a.vonMonat;
        if (monat || j < a.jahr || m < a.vonMonat) {
            const long double urlaub = rohZahl(satz, A::OffUrlaubsKontoTage);
            const long double zeit = rohZahl(satz, A::OffZeitKontoStd);
            // adding 0 leaves a stored sum as it is
            if (urlaub != 0 || zeit != 0) b.posten.push_back({p, monat, urlaub, zeit});
        }
        if (j == a.jahr && m >= a.vonMonat && m <= a.bisMonat) b.periode.push_back({index, nr, m, p});
    });
    for (const Bereich& b : bereiche) {
        for (const Posten& x : b.posten) {
            Abrechnungsauszug::Konto& k = a.konten[std::size_t(x.platz)];
            if (x.monat) {
                Listen::addieren(k.urlaubMonat, x.urlaub);
                Listen::addieren(k.zeitMonat, x.zeit);
            }
            Listen::addieren(k.urlaubGesamt, x.urlaub);
            Listen::addieren(k.zeitGesamt, x.zeit);
        }
        a.periode.insert(a.periode.end(), b.periode.begin(), b.periode.end());
    }
}

} // namespace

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
        a->index = Listen::Nummernindex(a->nummern);
        a->konten.resize(a->nummern.size());
    }
    std::unordered_map<std::int32_t, std::int32_t> neue;  // every employee: the places given so far
    const auto platz = [&](std::int32_t nr) -> std::int32_t {
        if (!alle) return a->index[nr];
        const auto [it, neu] = neue.emplace(nr, std::int32_t(a->nummern.size()));
        if (neu) {
            a->nummern.push_back(nr);
            a->konten.emplace_back();
        }
        return it->second;
    };
    auto abr = std::make_shared<const Satzdurchgang>(name, A::Groesse);
    a->datei = abr;
    if (!alle) {
        teileLesen(*a, *abr);
        return a;
    }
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
    if (alle) a->index = Listen::Nummernindex(a->nummern);
    return a;
}
