#pragma once
// The employer's saved report options and the rules of the options window that need no
// window: file names and format, the year clamp and the amount formatting on leaving a field.
// Option files hold one text without line end: the values joined by ";".
#include <QString>
#include <QStringList>

// the fourteen option fields in the order of {DG}+"DruOpt.dat"
extern const QStringList DruOptFelder;
// their texts after the window's creation; together "3;4,5;0,42;1;4;0;2;0;0,00;0;0,00;0,00;6;0"
extern const QStringList DruOptVorgaben;
// the levy fields of the month's "DGADruOpt.dat" file, in file order
extern const QStringList DGADruOptFelder;

// {DG} + "DruOpt.dat"
QString DruOptDateiname(const QString& kennung);
// {DG} + year text + month text (as entered, not padded) + "DGADruOpt.dat"
QString DGADruOptDateiname(const QString& kennung, const QString& jahrText, const QString& monatText);

// the values joined by ";", none after the last
QByteArray OptionsText(const QStringList& werte);
// replaces the option file whole and atomically; EAFehler on failure
void OptionsdateiSchreiben(const QString& name, const QStringList& werte);

// The values of {DG}+"DruOpt.dat" in file order, at most fourteen: each value is the text up
// to the next ";" or the end of the file. A fourteenth value is read only when the end has not
// been reached after the thirteenth. A file with fewer values gives fewer (the fields it does
// not hold keep their texts). Missing or empty file: an empty list. EAFehler when the file
// exists but cannot be read.
QStringList DruOptWerteLesen(const QString& kennung);

// The year clamp of the year field: unless the year is the one before the edition year, a
// four-character year below the edition year becomes the edition year; then any year above
// 2030 becomes the edition year. Shorter texts stay (the period check rejects them).
QString JahrKlemmen(const QString& ziffern);

// The year the options window proposes: the clock's year, the edition year when the clock
// shows a year before the one before the edition year.
int VorschlagJahr();

// Leaving an amount field (Malus, unpaid leave, termination levy): a lone or trailing "-"
// becomes "0"; the text must pass the decimal conversion (KonvertierungsFehler, the field then
// keeps its text); the result is that value with exactly two decimals ("12,5" -> "12,50",
// "1234567890123" -> "1234567890123,00"), so it converts back to the same amount. An amount
// too large to keep its cents (10^16 and more) gives the conversion error as well.
QString BetragBeimVerlassen(const QString& text);
// Leaving a rate field only tests the decimal conversion (KonvertierungsFehler).
void DezimalPruefen(const QString& text);

class DruOptFenster;
// The amount fields of the window the user can see must hold numbers before anything is
// stored: the first that does not convert raises the conversion error. Hidden fields are the
// values the user last saw and are stored as they are.
void BetraegePruefen(const DruOptFenster& f);
// Loads {DG}+"DruOpt.dat" into the options window: the thirteen or fourteen values it holds go
// into their fields as text (each field cleans it as it cleans typing); a missing or empty
// file changes nothing. Afterwards an empty KommunalstEdit, or an empty saved rate (which the
// field shows as "0"), gives "Prüfen Sie bitte die Optionen für den Bericht!". EAFehler when
// the file cannot be read.
void DruckOptionenLaden(DruOptFenster& f);
