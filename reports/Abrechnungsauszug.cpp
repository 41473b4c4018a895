#include "reports/Abrechnungsauszug.h"

#include "reports/Listenhilfen.h"
#include "store/Abrechnungsdatensatz.h"
#include "store/Gleitzahl6.h"
#include "store/Satzdatei.h"

#include <QFile>

#include <cstring>
#include <sys/stat.h>

namespace {

using A = Abrechnungsdatensatz;

using Listen::rohInt32;
using Listen::rohZahl;

// which file, in which state
struct Stand {
    dev_t geraet = 0;
    ino_t knoten = 0;
    off_t groesse = -1;
    timespec geaendert{};
    bool operator==(const Stand& b) const {
        return geraet == b.geraet && knoten == b.knoten && groesse == b.groesse
               && geaendert.tv_sec == b.geaendert.tv_sec && geaendert.tv_nsec == b.geaendert.tv_nsec;
    }
};

bool standLesen(const QString& name, Stand& s) {
    struct stat st{};
    if (::stat(QFile::encodeName(name).constData(), &st) != 0) return false;
    s = {st.st_dev, st.st_ino, st.st_size, st.st_mtim};
    return true;
}

struct Gemerkt {
    QString name;
    Stand stand;
    std::shared_ptr<const Abrechnungsauszug> auszug;
};

bool laufAktiv = false;
std::vector<Gemerkt>& gemerkt() {
    static std::vector<Gemerkt> v;
    return v;
}

} // namespace

void Abrechnungsauszug::satzLesen(std::int64_t i, char* ziel) const {
    datei->satzLesen(periode.at(std::size_t(i)).index, ziel);
}

std::shared_ptr<const Abrechnungsauszug> AbrechnungsauszugLesen(const QString& datei, std::int32_t vonMonat,
                                                                std::int32_t bisMonat, std::int32_t jahr) {
    const QString name = DateinameAufloesen(datei);
    Stand vorher;
    const bool bekannt = standLesen(name, vorher);
    if (laufAktiv && bekannt) {
        for (const Gemerkt& g : gemerkt())
            if (g.name == name && g.stand == vorher && g.auszug->jahr == jahr && g.auszug->vonMonat <= vonMonat
                && bisMonat <= g.auszug->bisMonat)
                return g.auszug;
    }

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
    // kept only when the file did not change while it was read
    Stand nachher;
    if (laufAktiv && bekannt && standLesen(name, nachher) && nachher == vorher)
        gemerkt().push_back({name, vorher, a});
    return a;
}

Auszugslauf::Auszugslauf() {
    laufAktiv = true;
    gemerkt().clear();
}

Auszugslauf::~Auszugslauf() {
    laufAktiv = false;
    gemerkt().clear();
}
