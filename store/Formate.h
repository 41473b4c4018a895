#pragma once
// The program's own formats for every date, time and number text it shows. They are
// fixed values set once at start, never the formats of the computer's locale, which differ
// from system to system (Austrian German gives "dd.MM.yy" and a no-break space between the
// thousands). Names of days and months are the Austrian German ones ("Jänner").
// Amounts of fields and reports have their own fixed formats (store/Zahlen.h).
#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTime>

struct Formateinstellungen {
    int Waehrungsformat = 3;          // amount, blank, symbol
    int NegativesWaehrungsformat = 8; // minus, amount, blank, symbol
    QString Waehrungszeichen = QStringLiteral("€");
    QChar Tausendertrenner = u'.';
    QChar Dezimaltrenner = u',';
    int Waehrungsdezimalen = 2;
    QChar Datumstrenner = u'.';
    QString KurzesDatum = QStringLiteral("dd.MM.yyyy");
    QString LangesDatum = QStringLiteral("dddd, d. MMMM yyyy");
    QChar Zeittrenner = u':';
    QString Vormittag;                // no AM/PM marks
    QString Nachmittag;
    QString KurzeZeit = QStringLiteral("hh:mm");
    QString LangeZeit = QStringLiteral("hh:mm:ss");
};

// the program-wide record
const Formateinstellungen& Formate();

// Date and time by a format of the record's kind: d dd ddd dddd (day, day name), M MM MMM MMMM
// (month, month name), yy yyyy, h hh, m mm, s ss; text in double or single quotes is copied.
QString DatumFormatieren(const QDate& d, const QString& format);
QString ZeitFormatieren(const QTime& t, const QString& format);

QString DatumKurz(const QDate& d);      // 05.03.2016
QString ZeitLang(const QTime& t);       // 07:04:09
QString DatumZeitText(const QDateTime& z);  // short date, blank, long time

// the locale handed to Qt for what Qt formats itself (calendar names, spin boxes): Austrian
// German without a thousands separator, so no system-dependent separator ever appears
QLocale ProgrammLocale();
