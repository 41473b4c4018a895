#include "output/Berichtszeilen.h"

QString MaxZeilenHinweis() {
    return QStringLiteral("Max 10.000 Zeilen darstellbar - Klicken Sie auf \"mit Textverarbeitung öffnen\" um alle Zeilen zu sehen!");
}
