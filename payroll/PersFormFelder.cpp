#include "payroll/PersFormFelder.h"

#include <QHash>
#include <stdexcept>

namespace {

const QHash<QString, PF>& namensverzeichnis() {
    static const QHash<QString, PF> v = [] {
        QHash<QString, PF> h;
        h.reserve(qsizetype(PersFormFeldAnzahl));
        for (std::size_t i = 0; i < PersFormFeldAnzahl; ++i) {
            const QString name = QString::fromLatin1(PersFormFeldTabelle[i].name);
            if (h.contains(name))
                throw std::logic_error("PersForm: Feld doppelt in der Tabelle: " + name.toStdString());
            h.insert(name, static_cast<PF>(i));
        }
        return h;
    }();
    return v;
}

} // namespace

QString FeldName(PF f) { return QString::fromLatin1(Definition(f).name); }

bool FeldSuchen(const QString& name, PF& feld) {
    const auto& v = namensverzeichnis();
    const auto it = v.constFind(name);
    if (it == v.constEnd()) return false;
    feld = it.value();
    return true;
}

PF FeldNachName(const QString& name) {
    PF f{};
    if (!FeldSuchen(name, f))
        throw std::logic_error("PersForm: unbekanntes Feld " + name.toStdString());
    return f;
}
