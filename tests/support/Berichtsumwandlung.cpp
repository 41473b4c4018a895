#include "support/Berichtsumwandlung.h"

#include "output/Bericht.h"
#include "output/TDruckShowForm.h"

#include <QListView>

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

QStringList AngezeigteZeilen(const TDruckShowForm& viewer) {
    const QAbstractItemModel* m = viewer.ListBox1->model();
    QStringList z;
    for (int i = 0; i < m->rowCount(); ++i)
        z << m->index(i, 0).data().toString();
    return z;
}
