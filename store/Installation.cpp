#include "store/Installation.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

QString HerstellerWebadresseVorgabe() { return QStringLiteral("https://www.kalmora.example"); }
QString ProgramminhaberVorgabe() { return QStringLiteral("Lizenznehmer"); }

QString HerstellerWebadresse = HerstellerWebadresseVorgabe();
QString Programminhaber = ProgramminhaberVorgabe();

QString InstallationsDatei() {
    const QString ordner = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return ordner.isEmpty() ? QString() : ordner + QStringLiteral("/Kalmora/installation.ini");
}

void InstallationLaden(const QString& datei) {
    if (datei.isEmpty() || !QFileInfo::exists(datei))
        return;
    QSettings s(datei, QSettings::IniFormat);
    s.beginGroup(QStringLiteral("Installation"));
    const QString web = s.value(QStringLiteral("Webadresse")).toString().trimmed();
    if (!web.isEmpty())
        HerstellerWebadresse = web;
    if (s.contains(QStringLiteral("Programminhaber")))
        Programminhaber = s.value(QStringLiteral("Programminhaber")).toString().trimmed();
}
