#include "platform/Hilfsfenster.h"

#include "platform/Dialoge.h"

std::function<void()> KalenderHook;
std::function<void(const QString&, const QString&)> HilfeTextHook;

void KalenderOeffnen() {
    if (KalenderHook)
        KalenderHook();
    else
        dialoge().Nachricht(QStringLiteral("Der Kalender ist hier nicht verfügbar."));
}

void HilfeTextOeffnen(const QString& datei, const QString& titel) {
    if (HilfeTextHook)
        HilfeTextHook(datei, titel);
    else
        dialoge().Nachricht(QStringLiteral("Die Datei ") + datei + QStringLiteral(" kann hier nicht angezeigt werden."));
}
