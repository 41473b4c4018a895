#pragma once
// Everything in which the two editions differ. Each program installs its one set at start;
// the logic reads it through Parameter() and never tests the edition any other way.
#include <QString>

struct Ausgabeparameter {
    int ABRECHNUNGSjAHRconst;   // the edition's payroll year
    QString Titel;              // application title, also the name of the single-instance lock
    int Buildnummer;
    QString Versionstext;
    QString Programmname;       // "ZQ2016" / "ZQ2015"
};

extern const Ausgabeparameter Ausgabe2016;
extern const Ausgabeparameter Ausgabe2015;

// the installed set; Ausgabe2016 until a program installs its own
const Ausgabeparameter& Parameter();
void ParameterSetzen(const Ausgabeparameter& p);
