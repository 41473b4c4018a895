#include "store/Formate.h"

#include "store/Zahlen.h"

#include <QStringList>

namespace {
QString zweistellig(int n) { return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0')); }
}  // namespace

QString DatumKurz(const QDate& d) {
    if (!d.isValid()) return {};
    return zweistellig(d.day()) + u'.' + zweistellig(d.month()) + u'.'
           + QStringLiteral("%1").arg(d.year(), 4, 10, QChar(u'0'));
}

QString ZeitLang(const QTime& t) {
    if (!t.isValid()) return {};
    return zweistellig(t.hour()) + u':' + zweistellig(t.minute()) + u':' + zweistellig(t.second());
}

QString DatumZeitText(const QDateTime& z) { return DatumKurz(z.date()) + u' ' + ZeitLang(z.time()); }

bool DatumLesen(const QString& text, bool tagNull, int& t, int& m, int& j) {
    const QStringList teile = text.trimmed().split(u'.');
    if (teile.size() != 3) return false;
    const auto zahl = [](const QString& s, int min, int max, int& wert) {
        if (s.size() < min || s.size() > max) return false;
        for (const QChar c : s)
            if (c < u'0' || c > u'9') return false;
        wert = s.toInt();
        return true;
    };
    if (!zahl(teile[0], 1, 2, t) || !zahl(teile[1], 1, 2, m) || !zahl(teile[2], 4, 4, j)) return false;
    if (j < 1) return false;
    if (tagNull && t == 0) return m >= 1 && m <= 12;
    return QDate(j, m, t).isValid();
}

QDate DatumLesen(const QString& text) {
    int t = 0, m = 0, j = 0;
    return DatumLesen(text, false, t, m, j) ? QDate(j, m, t) : QDate();
}

QDate EintrittsdatumAusText(const QString& einAustritt) {
    const qsizetype strich = einAustritt.indexOf(u'-');
    return DatumLesen(strich < 0 ? einAustritt : einAustritt.left(strich));
}

QDate AustrittsdatumAusText(const QString& einAustritt) {
    const qsizetype strich = einAustritt.indexOf(u'-');
    return strich < 0 ? QDate() : DatumLesen(einAustritt.mid(strich + 1));
}

QString BetragMitTausenderpunkten(long double wert, int dezimalen) {
    QString t = BetragText(wert, dezimalen);
    qsizetype ende = t.indexOf(u',');
    if (ende < 0) ende = t.size();
    const qsizetype anfang = t.startsWith(u'-') ? 1 : 0;
    for (qsizetype i = ende - 3; i > anfang; i -= 3) t.insert(i, u'.');
    return t;
}

QLocale ProgrammLocale() {
    QLocale l(QLocale::German, QLocale::Austria);
    l.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return l;
}
