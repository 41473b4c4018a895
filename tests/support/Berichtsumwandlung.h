#pragma once
// The viewer's conversion of a work file held in memory, for tests that compare its copies.
#include <QByteArray>
#include <QStringList>

struct Berichtsumwandlung {
    QByteArray txt;            // "KALM.TXT": the work file up to a character 26
    QByteArray htm;            // "KALM.HTM"
    QByteArray csv;            // "Kalmora.csv" (only meaningful with mitCsv)
    bool mitCsv = false;
    QStringList zeilen;        // the viewer's list: at most 10000 lines, then the notice line
};
Berichtsumwandlung ZeigeBerichtUmwandeln(const QByteArray& werkdatei, bool exportFuerExcel);

class TDruckShowForm;
// the lines a viewer lists, as it shows them
QStringList AngezeigteZeilen(const TDruckShowForm& viewer);
