#include "output/Berichtszeilen.h"

#include "store/Text1252.h"

QString MaxZeilenHinweis() {
    return QStringLiteral("Max 10.000 Zeilen darstellbar - Klicken Sie auf \"mit Textverarbeitung öffnen\" um alle Zeilen zu sehen!");
}

QString Berichtszeilen::zeile(qsizetype i) const {
    if (i < 0 || i >= size())
        return {};
    const qsizetype a = anfang_[std::size_t(i)];
    return aus1252(text_.constData() + a, int(anfang_[std::size_t(i) + 1] - a));
}

QStringList Berichtszeilen::alle() const {
    QStringList z;
    z.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        z << zeile(i);
    return z;
}

void Berichtszeilen::clear() {
    text_.clear();
    anfang_.assign(1, 0);
}

void Berichtszeilen::reservieren(qsizetype bytes) {
    text_.reserve(bytes);
    anfang_.reserve(std::size_t(MaxZeilen + 2));
}

void Berichtszeilen::anhaengen(const char* p, qsizetype n) {
    text_.append(p, n);
    anfang_.push_back(text_.size());
}

void Berichtszeilen::anhaengen(const QString& text) {
    const QByteArray b = nach1252(text);
    anhaengen(b.constData(), b.size());
}
