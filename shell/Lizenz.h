#pragma once
// The licence agreement: its text "lc.d", the acceptance marker of the build and the
// agreement flag of the start.
#include <QString>
#include <QStringList>

// true until the user refuses the agreement ("&Nein")
extern bool LizenzZugestimmt;

inline const QString LizenzTextDatei = QStringLiteral("lc.d");
inline const QString LizenzAbgelehntMeldung = QStringLiteral(
    "Das Programm kann nur dann gestartet werden, wenn Sie den Bedingungen des "
    "Softwarelizenzvertrages und den allgemeinen Geschäftsbedingungen zustimmen.");

// "lc_ZQ" + build number + ".acc"
QString LizenzMarkerName();
// true when this build's agreement was accepted before
bool LizenzMarkerVorhanden();

// The lines of "lc.d" as the dialog shows them: a CR ends a line, an LF is dropped, a last
// line without CR is not shown. EAFehler when the file cannot be read.
QStringList LizenzTextLaden();

// "&Ja": the flag becomes true, then the marker is written (one line without line end).
// EAFehler when the marker cannot be written; the flag stays true.
void LizenzAnnehmen();
// "&Nein": the flag becomes false and the refusal message is shown
void LizenzAblehnen();
