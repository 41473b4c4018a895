#pragma once
// The program's own date and time texts: fixed, never the formats of the computer's locale,
// which differ from system to system (Austrian German gives "dd.MM.yy").
// Amounts of fields and reports have their own fixed formats (store/Zahlen.h).
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTime>

QString DatumKurz(const QDate& d);          // 05.03.2016; empty for an invalid date
QString ZeitLang(const QTime& t);           // 07:04:09; empty for an invalid time
QString DatumZeitText(const QDateTime& z);  // short date, blank, long time

// the locale handed to Qt for what Qt formats itself (calendar names, spin boxes): Austrian
// German without a thousands separator, so no system-dependent separator ever appears
QLocale ProgrammLocale();
