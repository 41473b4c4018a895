#include "shell/Hilfe.h"

#include "store/Installation.h"
#include "store/Satzdatei.h"
#include "store/Text1252.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString HilfeTextDatei;
QString HilfeProgrammordner;

namespace {
// the working folder's file; when it has none, the one shipped beside the program
QString hilfeDatei(const QString& datei) {
    const QString hier = DateinameAufloesen(datei);
    if (DateiExistiert(hier) || datei.contains(u'/') || datei.contains(u'\\')) return hier;
    QString ordner = HilfeProgrammordner;
    if (ordner.isEmpty() && QCoreApplication::instance()) ordner = MitgelieferteDateienOrdner();
    if (ordner.isEmpty()) return hier;
    const QString beigelegt = QDir(ordner).filePath(datei);
    return QFileInfo(beigelegt).isFile() ? beigelegt : hier;
}
}  // namespace

QStringList HilfeZeilenLesen(const QString& datei) {
    const QString text = aus1252(DateiLesen(hilfeDatei(datei), TextdateiHoechstens));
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
