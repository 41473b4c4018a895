#pragma once
// Program-wide values of the shell that every part of the program reads.
#include <QString>

// the current employer's short name: prefix of all its file names
extern QString Dienstgeberkennung;

// the report work file as the main window names it ("kalm.doc"; one file with "KALM.DOC")
extern QString BerichtDatei;
// month of the last compute command of this run; 0 at start (the report launchers then
// propose the current month)
extern int LetzterAbrechnungsmonat;
