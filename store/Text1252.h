#pragma once
// The one place where text meets disk: code page 1252 by a table of our own.
// Every byte 00..FF round-trips; the five undefined bytes map to U+0081, U+008D, U+008F,
// U+0090, U+009D. What a text becomes in the code page is Umschreiben(text, Zeichensatz::Cp1252)
// (store/Umschrift.h): the windows show it before they save, and nach1252 writes it.
#include <QByteArray>
#include <QString>

QString aus1252(const QByteArray& bytes);
QString aus1252(const char* daten, int laenge);
// a text without a byte for every character is written in its transliterated form (a letter's
// Latin form, a plain sign, else a blank): never a "?" it was not given
QByteArray nach1252(const QString& text);
// the same into ziel, which has room for text.size() bytes; the number of bytes written, or -1
// when a character has no byte (then nach1252(QString) gives its transliterated form)
qsizetype nach1252(QStringView text, char* ziel);
// one character; '?' when it has no byte
char zeichenNach1252(QChar c);

// ISO-8859-15, the character set of the monthly contribution report: the byte of a character,
// or 0 when the set has none (C0/C1 controls count as none).
char zeichenNachIso885915(QChar c);
// the characters of bytes in ISO-8859-15
QString ausIso885915(const char* daten, qsizetype laenge);
