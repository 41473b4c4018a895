#include "platform/Schulungsvideos.h"

#include "platform/Dialoge.h"
#include "platform/Shell.h"

std::function<void()> SchulungsVideosHook;

QString SchulungsvideoDatei(Schulungsvideo v) {
    // videos, not programs, on this platform: the desktop's player opens them
    const char* name = "";
    switch (v) {
    case Schulungsvideo::DienstgeberAnlegen: name = "DienstgeberAnlegen.mp4"; break;
    case Schulungsvideo::DienstnehmerAnlegen: name = "DienstnehmerAnlegen.mp4"; break;
    case Schulungsvideo::AbrechnungErstellen: name = "AbrechnungErstellen.mp4"; break;
    case Schulungsvideo::Ueberweisungsliste: name = "Ueberweisungsliste.mp4"; break;
    case Schulungsvideo::Beitragsnachweisung: name = "Beitragsnachweisung.mp4"; break;
    case Schulungsvideo::EldaUebermittlung: name = "EldaUebermittlung.mp4"; break;
    case Schulungsvideo::LohnsteuerDBDZ: name = "LohnsteuerDBDZ.mp4"; break;
    case Schulungsvideo::JahreslohnzettelPapier: name = "JahreslohnzettelPapier.mp4"; break;
    case Schulungsvideo::JahreslohnzettelElektronisch: name = "JahreslohnzettelElektronisch.mp4"; break;
    case Schulungsvideo::Kommunalsteuererklaerung: name = "Kommunalsteuererklaerung.mp4"; break;
    }
    return QStringLiteral("S-Videos\\") + QLatin1String(name);
}

void SchulungsvideoStarten(Schulungsvideo v) { shell().Oeffnen(SchulungsvideoDatei(v)); }

void SchulungsVideosOeffnen() {
    if (SchulungsVideosHook)
        SchulungsVideosHook();
    else
        dialoge().Nachricht(QStringLiteral("Die Schulungs-Videos sind hier nicht verfügbar."));
}
