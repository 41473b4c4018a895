#include "shell/Kalender.h"

QDate KalenderMonatSchritt(const QDate& datum, int richtung) {
    return QDate(datum.year(), datum.month(), 1).addMonths(richtung < 0 ? -1 : 1);
}

QString KalenderMonatText(const QDate& datum) { return QString::number(datum.month()); }
QString KalenderJahrText(const QDate& datum) { return QString::number(datum.year()); }
