#include "reports/Abrechnungsauszug.h"

#include "reports/Listenhilfen.h"
#include "store/Abrechnungsdatensatz.h"
#include "store/Gleitzahl6.h"
#include "store/Satzdatei.h"

#include <cstring>

namespace {

using A = Abrechnungsdatensatz;

using Listen::rohInt32;
using Listen::rohZahl;

} // namespace

void Abrechnungsauszug::satzLesen(std::int64_t i, char* ziel) const {
    datei->satzLesen(periode.at(std::size_t(i)).index, ziel);
}

std::shared_ptr<const Abrechnungsauszug> AbrechnungsauszugLesen(const QString& datei, std::int32_t vonMonat,
                                                                std::int32_t bisMonat, std::int32_t jahr) {
    const QString name = DateinameAufloesen(datei);
    auto a = std::make_shared<Abrechnungsauszug>();
    a->vonMonat = vonMonat;
    a->bisMonat = bisMonat;
    a->jahr = jahr;
    {
        auto abr = std::make_shared<const Satzdurchgang>(name, A::Groesse);
        a->datei = abr;
        a->eintraege.reserve(std::size_t(abr->anzahl()));
        abr->durchlaufen([&](const char* satz, std::int64_t index) {
            const std::int32_t j = rohInt32(satz, A::OffJahr);
            if (j > jahr) return;
            const std::int32_t m = rohInt32(satz, A::OffMonat);
            a->eintraege.push_back({rohInt32(satz, A::OffPersNr), j, m, rohZahl(satz, A::OffUrlaubsKontoTage),
                                    rohZahl(satz, A::OffZeitKontoStd)});
            if (j == jahr && m >= vonMonat && m <= bisMonat) a->periode.push_back({index, rohInt32(satz, A::OffPersNr), m});
        });
    }
    return a;
}
