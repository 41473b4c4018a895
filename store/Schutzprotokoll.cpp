#include "store/Schutzprotokoll.h"

#include "platform/Dateizugriff.h"
#include "store/Dateien.h"
#include "store/Text1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

namespace {

const QString Wiederherstellen =
    QStringLiteral("Stellen Sie die Datei bitte aus einer Datensicherung wieder her.");

[[noreturn]] void unlesbar(const QString& name, const QString& grund, const QString& abhilfe) {
    throw SchutzprotokollUnlesbar(
        QStringLiteral("Das Protokoll \"%1\" kann nicht gelesen werden: %2 Ohne dieses Protokoll ist nicht zu "
                       "erkennen, was schon erstellt wurde; es wird deshalb weder übergangen noch überschrieben. %3")
            .arg(QDir::toNativeSeparators(QFileInfo(name).absoluteFilePath()), grund, abhilfe));
}

[[noreturn]] void oeffnenFehler(const QString& name, int err) {
    switch (err) {
    case EACCES:
    case EPERM:
        unlesbar(name, QStringLiteral("Sie haben keine Berechtigung, diese Datei zu lesen."),
                 QStringLiteral("Geben Sie sich bitte das Recht, die Datei zu lesen und zu schreiben, und versuchen "
                                "Sie es dann noch einmal."));
    case KeineGewoehnlicheDatei:
    case ELOOP:
    case EISDIR:
        unlesbar(name, QStringLiteral("Unter diesem Namen steht keine gewöhnliche Datei (ein Ordner, eine Verknüpfung "
                                      "oder eine Pipe)."),
                 QStringLiteral("Entfernen Sie bitte, was unter diesem Namen steht, und stellen Sie die Datei aus "
                                "einer Datensicherung wieder her."));
    default:
        unlesbar(name, QStringLiteral("Fehler beim Lesen vom Datenträger (Systemfehler %1).").arg(err),
                 QStringLiteral("Prüfen Sie bitte den Datenträger oder stellen Sie die Datei aus einer "
                                "Datensicherung wieder her."));
    }
}

}  // namespace

void SchutzprotokollLesen(const QString& name, qint64 hoechstens, const std::function<bool(QStringView)>& zeile) {
    const QString datei = DateinameAufloesen(name);
    struct stat st{};
    // only a name that is not there at all is an empty log; a link that leads nowhere is not
    if (::lstat(QFile::encodeName(datei).constData(), &st) != 0) {
        if (errno == ENOENT) return;
        oeffnenFehler(datei, errno);
    }
    OffeneDatei d;
    d.fd = DateiOhneWartenOeffnen(QFile::encodeName(datei), O_RDONLY | O_NOFOLLOW, d.st);
    if (d.fd < 0) oeffnenFehler(datei, errno);
    QByteArray inhalt;
    switch (BegrenztLesen(d.fd, hoechstens, inhalt)) {
    case Begrenzt::Ganz:
        break;
    case Begrenzt::ZuGross:
        unlesbar(datei, QStringLiteral("Die Datei ist größer als %1 KB und damit beschädigt.").arg(hoechstens / 1024),
                 Wiederherstellen);
    case Begrenzt::Fehler:
        oeffnenFehler(datei, errno);
    }
    const QString text = aus1252(inhalt);
    qsizetype nummer = 0;
    for (qsizetype anfang = 0; anfang <= text.size();) {
        qsizetype ende = text.indexOf(QStringLiteral("\r\n"), anfang);
        if (ende < 0) ende = text.size();
        ++nummer;
        const QStringView z = QStringView(text).sliced(anfang, ende - anfang);
        if (!z.isEmpty() && !zeile(z))
            unlesbar(datei, QStringLiteral("Die Zeile %1 ist beschädigt.").arg(nummer), Wiederherstellen);
        anfang = ende + 2;
    }
}
