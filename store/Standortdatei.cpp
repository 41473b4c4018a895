#include "store/Standortdatei.h"

#include "store/Satzdatei.h"

#include <QFileInfo>

void StandortedatensatzLesen(const QString& basis, const QString& endung, std::int32_t nummer, bool& gefunden,
                             Datensatz& satz) {
    const QString name = basis + u'.' + endung;
    if (!QFileInfo(DateinameAufloesen(name)).isFile()) return;  // a directory in its place counts as missing
    QByteArray letzter;  // the last match wins
    const Satzdurchgang d(name, StandortedatensatzGroesse);
    d.durchlaufen([&](const char* p, std::int64_t) {
        if (Satzsicht(p).int32(StandortNrOffset) == nummer)
            letzter = QByteArray(p, StandortedatensatzGroesse);
    });
    gefunden = !letzter.isEmpty();
    if (gefunden) satz = Datensatz(letzter);
}
