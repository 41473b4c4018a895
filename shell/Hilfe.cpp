#include "shell/Hilfe.h"

#include "store/Satzdatei.h"
#include "store/Text1252.h"

QString HilfeTextDatei;

QStringList HilfeZeilenLesen(const QString& datei) {
    const QString text = aus1252(DateiLesen(DateinameAufloesen(datei)));
    QStringList zeilen;
    QString zeile;
    for (const QChar c : text) {
        if (c == u'\r') {
            zeilen << zeile;
            zeile.clear();
        } else if (c != u'\n') {
            zeile += c;
        }
    }
    if (!zeile.isEmpty()) zeilen << zeile;
    return zeilen;
}
