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
    // three parts of digits: one or two, one or two, four
    const QStringView s = QStringView(text).trimmed();
    int* const ziel[3] = {&t, &m, &j};
    const int min[3] = {1, 1, 4}, max[3] = {2, 2, 4};
    qsizetype i = 0;
    for (int teil = 0; teil < 3; ++teil) {
        if (teil > 0 && (i >= s.size() || s[i++] != u'.')) return false;
        int wert = 0, n = 0;
        for (; i < s.size() && n <= max[teil] && s[i] >= u'0' && s[i] <= u'9'; ++i, ++n)
            wert = wert * 10 + (s[i].unicode() - u'0');
        if (n < min[teil] || n > max[teil]) return false;
        *ziel[teil] = wert;
    }
    if (i != s.size() || j < 1) return false;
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
