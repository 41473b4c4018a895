#include "reports/RueckVerrAV56.h"

#include <QHash>

const QStringList RueckVerrAV56Felder = {
    QStringLiteral("N15gLfdEdit"), QStringLiteral("N15gSZEdit"), QStringLiteral("N25gLfdEdit"),
    QStringLiteral("N25gSZEdit"),  QStringLiteral("N15mLfdEdit"), QStringLiteral("N15mSZEdit"),
    QStringLiteral("N25mLfdEdit"), QStringLiteral("N25mSZEdit"),  QStringLiteral("N15nLfdEdit"),
    QStringLiteral("N15nSZEdit"),  QStringLiteral("N25nLfdEdit"), QStringLiteral("N25nSZEdit"),
};

namespace {
QHash<QString, QString>& texte() {
    static QHash<QString, QString> t = [] {
        QHash<QString, QString> h;
        for (const QString& f : RueckVerrAV56Felder) h.insert(f, QStringLiteral("0"));
        return h;
    }();
    return t;
}
}  // namespace

QString RueckVerrAV56Text(const QString& feld) { return texte().value(feld); }

void RueckVerrAV56TextSetzen(const QString& feld, const QString& text) {
    if (texte().contains(feld)) texte()[feld] = text;
}

void RueckVerrAV56Zuruecksetzen() {
    for (const QString& f : RueckVerrAV56Felder) texte()[f] = QStringLiteral("0");
}
