#include "support/Firmendateien.h"

#include "store/Satzdatei.h"

void FirmenpersonalSchreiben(const QList<Personaldatensatz>& ps) {
    QList<Datensatz> l;
    for (const Personaldatensatz& p : ps) l << p;
    Satzdatei(QStringLiteral("FIRMA.PER"), Personaldatensatz::Groesse).schreiben(l, QStringLiteral("FIRMA.TMP"));
}

void FirmenabrechnungenSchreiben(const QList<Abrechnungsdatensatz>& as) {
    QList<Datensatz> l;
    for (const Abrechnungsdatensatz& a : as) l << a;
    Satzdatei(QStringLiteral("FIRMA.ABR"), Abrechnungsdatensatz::Groesse).schreiben(l, QStringLiteral("FIRMA.TMA"));
}
