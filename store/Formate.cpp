#include "store/Formate.h"

namespace {

const char16_t* const Tage[] = {u"Montag", u"Dienstag", u"Mittwoch", u"Donnerstag", u"Freitag", u"Samstag",
                                u"Sonntag"};
const char16_t* const TageKurz[] = {u"Mo", u"Di", u"Mi", u"Do", u"Fr", u"Sa", u"So"};
const char16_t* const Monate[] = {u"Jänner", u"Februar", u"März",     u"April",   u"Mai",      u"Juni",
                                  u"Juli",   u"August",  u"September", u"Oktober", u"November", u"Dezember"};
const char16_t* const MonateKurz[] = {u"Jän", u"Feb", u"Mär", u"Apr", u"Mai", u"Jun",
                                      u"Jul", u"Aug", u"Sep", u"Okt", u"Nov", u"Dez"};

QString zweistellig(int n) { return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0')); }

// one pass over a format; `feld` turns a run of one letter into its text (empty: not a field)
template <typename Feld>
QString formatieren(const QString& format, Feld feld) {
    QString aus;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == u'\'' || c == u'"') {
            const qsizetype ende = format.indexOf(c, i + 1);
            const qsizetype bis = ende < 0 ? format.size() : ende;
            aus += format.mid(i + 1, bis - i - 1);
            i = bis + 1;
            continue;
        }
        qsizetype n = 1;
        while (i + n < format.size() && format.at(i + n) == c) ++n;
        const QString text = feld(c, int(n));
        aus += text.isNull() ? format.mid(i, n) : text;
        i += n;
    }
    return aus;
}

QString datumsfeld(const QDate& d, QChar c, int n) {
    if (c == u'd') {
        if (n == 1) return QString::number(d.day());
        if (n == 2) return zweistellig(d.day());
        if (n == 3) return QString::fromUtf16(TageKurz[d.dayOfWeek() - 1]);
        return QString::fromUtf16(Tage[d.dayOfWeek() - 1]);
    }
    if (c == u'M') {
        if (n == 1) return QString::number(d.month());
        if (n == 2) return zweistellig(d.month());
        if (n == 3) return QString::fromUtf16(MonateKurz[d.month() - 1]);
        return QString::fromUtf16(Monate[d.month() - 1]);
    }
    if (c == u'y') {
        if (n <= 2) return zweistellig(d.year() % 100);
        return QStringLiteral("%1").arg(d.year(), 4, 10, QChar(u'0'));
    }
    return {};
}

QString zeitfeld(const QTime& t, QChar c, int n) {
    int wert = 0;
    if (c == u'h') wert = t.hour();
    else if (c == u'm') wert = t.minute();
    else if (c == u's') wert = t.second();
    else return {};
    return n == 1 ? QString::number(wert) : zweistellig(wert);
}

}  // namespace

const Formateinstellungen& Formate() {
    static const Formateinstellungen f;
    return f;
}

QString DatumFormatieren(const QDate& d, const QString& format) {
    if (!d.isValid()) return {};
    return formatieren(format, [&](QChar c, int n) { return datumsfeld(d, c, n); });
}

QString ZeitFormatieren(const QTime& t, const QString& format) {
    if (!t.isValid()) return {};
    return formatieren(format, [&](QChar c, int n) { return zeitfeld(t, c, n); });
}

QString DatumKurz(const QDate& d) { return DatumFormatieren(d, Formate().KurzesDatum); }
QString ZeitLang(const QTime& t) { return ZeitFormatieren(t, Formate().LangeZeit); }

QString DatumZeitText(const QDateTime& z) { return DatumKurz(z.date()) + u' ' + ZeitLang(z.time()); }

QLocale ProgrammLocale() {
    QLocale l(QLocale::German, QLocale::Austria);
    l.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return l;
}
