#include "support/Berichtsumwandlung.h"

#include "output/Bericht.h"

Berichtsumwandlung ZeigeBerichtUmwandeln(const QByteArray& werkdatei, bool exportFuerExcel) {
    Berichtsumwandlung u;
    u.mitCsv = exportFuerExcel;
    const auto an = [](QByteArray& b) { return [&b](const char* p, qsizetype n) { b.append(p, n); }; };
    Berichtsumwandler w(an(u.txt), an(u.htm), exportFuerExcel ? Berichtsumwandler::Ausgabe(an(u.csv)) : nullptr,
                        u.zeilen);
    w.daten(werkdatei.constData(), werkdatei.size());
    w.ende();
    return u;
}
