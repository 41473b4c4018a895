#include "shell/Lizenz.h"

#include "editions/Ausgabeparameter.h"
#include "platform/Dialoge.h"
#include "platform/Uhr.h"
#include "store/Formate.h"
#include "store/Satzdatei.h"
#include "store/Text1252.h"

bool LizenzZugestimmt = true;

QString LizenzMarkerName() {
    return QStringLiteral("lc_ZQ") + QString::number(Parameter().Buildnummer) + QStringLiteral(".acc");
}

bool LizenzMarkerVorhanden() { return DateiExistiert(LizenzMarkerName()); }

QStringList LizenzTextLaden() {
    const QString text = aus1252(DateiLesen(LizenzTextDatei, TextdateiHoechstens));
    QStringList zeilen;
    QString zeile;
    for (QChar c : text) {
        if (c == u'\r') {
            zeilen << zeile;
            zeile.clear();
        } else if (c != u'\n') {
            zeile += c;
        }
    }
    return zeilen;
}

void LizenzAnnehmen() {
    LizenzZugestimmt = true;
    const QString zeile = QStringLiteral("Softwarelizenzvertrag angenommen am ")
                          + DatumZeitText(uhr().jetzt());
    DateiAtomarSchreiben(LizenzMarkerName(), nach1252(zeile));
}

void LizenzAblehnen() {
    LizenzZugestimmt = false;
    dialoge().Nachricht(LizenzAbgelehntMeldung);
}
