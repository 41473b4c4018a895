#include "store/Installation.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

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
    QSettings s(datei, QSettings::IniFormat);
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
