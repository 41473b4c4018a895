#include "store/Installation.h"

#include "platform/Fehler.h"
#include "store/Satzdatei.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>

QString HerstellerWebadresseVorgabe() { return QStringLiteral("https://www.kalmora.example"); }
QString ProgramminhaberVorgabe() { return QStringLiteral("Lizenznehmer"); }

QString HerstellerWebadresse = HerstellerWebadresseVorgabe();
QString Programminhaber = ProgramminhaberVorgabe();
QString HerstellerSupportMail = QStringLiteral("support@kalmora.example");
QString HerstellerVertriebMail = QStringLiteral("vertrieb@kalmora.example");
QString HerstellerBueroMail = QStringLiteral("office@kalmora.example");
QString EldaOnlineAdresse = QStringLiteral("https://www.elda.at");
QString FormularsucheAdresse = QStringLiteral("https://www.usp.gv.at");
QString SozDokAdresse = QStringLiteral("https://www.sozialversicherung.at");

QString InstallationsDatei() {
    const QString ordner = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return ordner.isEmpty() ? QString() : ordner + QStringLiteral("/Kalmora/installation.ini");
}

void InstallationLaden(const QString& datei) {
    if (datei.isEmpty() || !QFileInfo::exists(datei))
        return;
    // QSettings would open the file itself, which a named pipe in its place blocks for good and
    // a huge one fills the memory with: the bytes are read here, bounded and never waiting, and
    // QSettings reads our copy of them
    QByteArray inhalt;
    try {
        inhalt = DateiLesen(datei, OptionsdateiHoechstens);
    } catch (const EAFehler& e) {
        if (e.code() != EAFehler::ZugriffVerweigert) throw;
        throw LohnFehler(QStringLiteral("Die Datei '%1' ist keine gewöhnliche Datei oder nicht lesbar und wird "
                                        "nicht gelesen.").arg(datei));
    }
    QTemporaryFile kopie;
    if (!kopie.open() || kopie.write(inhalt) != inhalt.size() || !kopie.flush())
        throw LohnFehler(QStringLiteral("Die Datei '%1' kann nicht gelesen werden: im Ordner für temporäre Dateien "
                                        "ist kein Platz.").arg(datei));
    QSettings s(kopie.fileName(), QSettings::IniFormat);
    s.beginGroup(QStringLiteral("Installation"));
    auto nehmen = [&s](const char* schluessel, QString& wert) {
        const QString w = s.value(QLatin1String(schluessel)).toString().trimmed();
        if (!w.isEmpty())
            wert = w;
    };
    nehmen("Webadresse", HerstellerWebadresse);
    nehmen("SupportMail", HerstellerSupportMail);
    nehmen("VertriebMail", HerstellerVertriebMail);
    nehmen("BueroMail", HerstellerBueroMail);
    nehmen("EldaOnline", EldaOnlineAdresse);
    nehmen("Formularsuche", FormularsucheAdresse);
    nehmen("SozDok", SozDokAdresse);
    if (s.contains(QStringLiteral("Programminhaber")))
        Programminhaber = s.value(QStringLiteral("Programminhaber")).toString().trimmed();
}

QString MitgelieferteDateienOrdner(const QString& programmordner) {
    const QString installiert = QDir::cleanPath(programmordner + QStringLiteral("/../share/" ZQ_PAKETNAME));
    return QFileInfo(installiert).isDir() ? installiert : programmordner;
}

QString MitgelieferteDateienOrdner() {
    return MitgelieferteDateienOrdner(QCoreApplication::applicationDirPath());
}
