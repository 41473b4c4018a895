#include "support/Satzmuster.h"

#include "store/Gleitzahl6.h"
#include "store/Text1252.h"

#include <stdexcept>

Feldwert Musterwert(const Satzfeld& f, int i, const Musterart& art) {
    switch (f.typ) {
    case Feldtyp::Int32: return std::int32_t((i % 2 ? -1 : 1) * (art.basis + art.schritt * i));
    case Feldtyp::Schalter: return bool(i % 2 == 0);
    case Feldtyp::Gleitzahl6: return (i % 3 == 0 ? -1.0L : 1.0L) * (i + 1) * art.faktor;
    case Feldtyp::Kurztext:
        return (QString::fromLatin1(f.name) + QString::fromUtf16(art.anhang)).left(f.kapazitaet);
    default: break;
    }
    throw std::logic_error("kein Musterwert");
}

QByteArray FeldKodiert(const Satzfeld& f, const Feldwert& w) {
    QByteArray b;
    switch (f.typ) {
    case Feldtyp::Int32: {
        const auto u = static_cast<std::uint32_t>(std::get<std::int32_t>(w));
        for (int k = 0; k < 4; ++k)
            b.append(char((u >> (8 * k)) & 0xFF));
        break;
    }
    case Feldtyp::Schalter: b.append(std::get<bool>(w) ? '\1' : '\0'); break;
    case Feldtyp::Gleitzahl6: {
        const Gleitzahl6Bytes g = Gleitzahl6Kodieren(std::get<long double>(w));
        b = QByteArray(reinterpret_cast<const char*>(g.data()), 6);
        break;
    }
    case Feldtyp::Kurztext: {
        const QByteArray t = nach1252(std::get<QString>(w));
        b.append(char(t.size()));
        b.append(t);
        break;
    }
    default: break;
    }
    return b;
}

QList<const Satzfeld*> BenannteFelder(const Satzlayout& layout) {
    QList<const Satzfeld*> l;
    for (const Satzfeld& f : layout.felder())
        if (f.benannt()) l << &f;
    return l;
}

QByteArray Bytemuster(int groesse, int faktor, int summand) {
    QByteArray b(groesse, '\0');
    for (int i = 0; i < b.size(); ++i)
        b[i] = char((i * faktor + summand) & 0xFF);
    return b;
}
