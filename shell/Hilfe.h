#pragma once
// The text viewer's reading of a text file of the working folder (code page 1252).
#include <QString>
#include <QStringList>

// the file the next text viewer shows, relative to the working folder
extern QString HilfeTextDatei;
// the folder of the texts shipped with the program (the code lists); empty: the shipped files
// folder (MitgelieferteDateienOrdner). A text missing in the working folder is read from there.
extern QString HilfeProgrammordner;

// The lines as the viewer lists them: a carriage return ends a line, line feeds are dropped,
// every other character belongs to the current line. A last line without a carriage return
// is listed too, so no text of the file is hidden. EAFehler when the file cannot be read.
QStringList HilfeZeilenLesen(const QString& datei);
