#include "support/Satzdateiordner.h"

#include "platform/Fehler.h"

#include <utility>

int eaCode(const std::function<void()>& f) {
    try {
        f();
    } catch (const EAFehler& e) {
        return e.code();
    }
    return 0;
}

Satzdateiordner::Satzdateiordner(QString datei, int satzgroesse, QString zwischenendung, Kurzform kurz)
    : datei_(std::move(datei)), satzgroesse_(satzgroesse), zwischenendung_(std::move(zwischenendung)),
      kurz_(std::move(kurz)) {}

void Satzdateiordner::TearDown() {
    for (const QString& f : dateien())
        EXPECT_FALSE(f.endsWith(zwischenendung_, Qt::CaseInsensitive)) << f.toStdString();
    Arbeitsordner::TearDown();
}

void Satzdateiordner::anlegen(const QList<Datensatz>& saetze, const QString& name) {
    QByteArray b;
    for (const Datensatz& s : saetze) b += s.bytes();
    schreiben(name, b);
}

QStringList Satzdateiordner::inhalt(const QString& name) const {
    const QByteArray b = lesen(name);
    EXPECT_EQ(b.size() % satzgroesse_, 0);
    QStringList l;
    for (qsizetype i = 0; i + satzgroesse_ <= b.size(); i += satzgroesse_)
        l << kurz_(Datensatz(b.mid(i, satzgroesse_)));
    return l;
}
