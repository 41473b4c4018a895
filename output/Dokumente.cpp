#include "output/Dokumente.h"

#include "platform/Dialoge.h"
#include "platform/Shell.h"
#include "store/Dienstgeber.h"
#include "store/Globale.h"
#include "store/Satzdatei.h"

#include <QDir>
#include <QFileInfo>

namespace {

// kinds of files that a desktop would start rather than show
const QStringList& programmEndungen() {
    static const QStringList l = {
        QStringLiteral("exe"), QStringLiteral("com"), QStringLiteral("bat"), QStringLiteral("cmd"),
        QStringLiteral("pif"), QStringLiteral("scr"), QStringLiteral("msi"), QStringLiteral("lnk"),
        QStringLiteral("vbs"), QStringLiteral("js"), QStringLiteral("ps1"), QStringLiteral("sh"),
        QStringLiteral("desktop"), QStringLiteral("appimage"), QStringLiteral("jar"), QStringLiteral("run"),
    };
    return l;
}

bool nurAus(const QString& text, bool buchstaben) {
    if (text.isEmpty()) return false;
    for (const QChar c : text) {
        const bool ziffer = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        const bool buchstabe = (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
                               || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
        if (!ziffer && !(buchstaben && buchstabe)) return false;
    }
    return true;
}

QDir ordner() { return QDir(DokumentenordnerPfad()); }

// the folder's entry name with this name without regard to case, empty when none
QString eintrag(const QDir& d, const QString& name) {
    const QStringList l = d.entryList(QDir::Files);
    if (l.contains(name)) return name;
    for (const QString& e : l)
        if (e.compare(name, Qt::CaseInsensitive) == 0) return e;
    return {};
}

// a plain file inside the folder (links followed), not a program
bool oeffenbar(const QDir& d, const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
        || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return false;
    const QFileInfo f(d.filePath(name));
    if (!f.exists() || !f.isFile()) return false;
    const QString innen = QFileInfo(d.absolutePath()).canonicalFilePath();
    const QString ziel = f.canonicalFilePath();
    if (innen.isEmpty() || !ziel.startsWith(innen + QLatin1Char('/'))) return false;
    if (f.isExecutable()) return false;
    return !programmEndungen().contains(QFileInfo(ziel).suffix().toLower())
           && !programmEndungen().contains(f.suffix().toLower());
}

}  // namespace

QString KeinDokumentMeldung() { return QStringLiteral("Kein Dokument mit dieser Personalnummer verfügbar!"); }
QString DokumentWaehlenMeldung() { return QStringLiteral("Selektieren Sie bitte zuerst ein Dokument!"); }
QString DokumentNichtOeffnenMeldung(const QString& name) {
    return QStringLiteral("Die Datei \"") + name + QStringLiteral("\" ist kein Dokument des Ordners ")
           + Dokumentenordner(Dienstgeberkennung) + QStringLiteral(" und wird nicht geöffnet.");
}

const QStringList& DokumentTypen() {
    static const QStringList l = {"BMP", "CSV", "DOC", "GIF", "HTM", "JPG", "PCX",
                                  "PDF", "PNG", "PPT", "TIF", "XLS", "ZIP"};
    return l;
}

const QStringList& DokumentEndungen() {
    static const QStringList l = {"gif", "jpg", "jp2", "jpeg", "jpe", "jfif", "bmp", "tif", "tiff", "png",
                                  "emf", "fsh", "ldf", "lwf", "pcx", "pbm", "pgm", "ppm", "raw", "tga",
                                  "pdf", "doc", "xls", "csv", "htm", "html", "ppt", "zip"};
    return l;
}

QString DateiNameOhnePfad(const QString& pfad) {
    const qsizetype p = std::max(pfad.lastIndexOf(QLatin1Char('\\')), pfad.lastIndexOf(QLatin1Char('/')));
    return p >= 0 ? pfad.mid(p + 1) : pfad;
}

QString DokumentenordnerPfad() {
    return QDir::current().absoluteFilePath(Dokumentenordner(Dienstgeberkennung));
}

bool DokumentNummerGueltig(const QString& nummer) { return nurAus(nummer, false); }
bool DokumentTypGueltig(const QString& typ) { return nurAus(typ, true); }

QString DokumentSuchen(const QString& nummer, const QString& typ) {
    if (!DokumentNummerGueltig(nummer)) return {};
    const QDir d = ordner();
    QStringList versuche;
    if (DokumentTypGueltig(typ)) versuche << typ;
    versuche << DokumentEndungen();
    for (const QString& endung : versuche) {
        const QString name = eintrag(d, nummer + QLatin1Char('.') + endung);
        if (!name.isEmpty() && oeffenbar(d, name)) return name;
    }
    return {};
}

QStringList DokumentListe() {
    QDir d = ordner();
    if (!d.exists()) return {};
    return d.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
}

void BelegOeffnen(const QString& nummer, const QString& typ) {
    const QString name = DokumentSuchen(nummer, typ);
    if (name.isEmpty()) {
        dialoge().Nachricht(KeinDokumentMeldung());
        return;
    }
    shell().Oeffnen(ordner().filePath(name));
}

void DokumentOeffnen(const QString& name) {
    const QDir d = ordner();
    // a file gone since the list was read: nothing to open, as the shell would do
    if (!name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.isEmpty()
        && name != QLatin1String("..") && !QFileInfo::exists(d.filePath(name)) && !QFileInfo(d.filePath(name)).isSymLink())
        return;
    if (!oeffenbar(d, name)) {
        dialoge().Nachricht(DokumentNichtOeffnenMeldung(name));
        return;
    }
    shell().Oeffnen(d.filePath(name));
}

void DokumentenordnerOeffnen() {
    shell().Starten(QStringLiteral("explorer.exe"), {DokumentenordnerPfad()});
}

void LogoBearbeiten() {
    dialoge().Nachricht(QStringLiteral(
        "Kalmora öffnet jetzt die Datei \"LOGO.bmp\" mit dem in Ihrer Version von Windows registrierten Programm. "
        "Wählen Sie zur Bearbeitung einen Bild-Editor (z.B. Paint) aus. Wenn Sie Hilfe zum Einfügen Ihres "
        "Firmenlogos benötigen, kontaktieren Sie uns bitte!"));
    if (!DateiExistiert(QStringLiteral("LOGO.bmp")))
        dialoge().Nachricht(QStringLiteral("Die Datei LOGO.bmp existiert nicht. Erstellen Sie bitte eine neue Datei "
                                           "mit Ihrem Bildbearbeitungsprogramm."));
    shell().Oeffnen(DateinameAufloesen(QStringLiteral("LOGO.bmp")));
}
