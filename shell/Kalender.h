#pragma once
// The calendar window's month steps.
#include <QDate>
#include <QString>

// The first of the month one month after (richtung 1) or before (-1) the month of `datum`:
// the day goes to 1 first, so no invalid date (31 February) can arise.
QDate KalenderMonatSchritt(const QDate& datum, int richtung);
// the labels above the calendar: month number without leading zero, and the year
QString KalenderMonatText(const QDate& datum);
QString KalenderJahrText(const QDate& datum);
