#include "store/Formate.h"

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

QLocale ProgrammLocale() {
    QLocale l(QLocale::German, QLocale::Austria);
    l.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return l;
}
