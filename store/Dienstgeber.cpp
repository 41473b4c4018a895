#include "store/Dienstgeber.h"

#include "platform/Dialoge.h"
#include "platform/Fehler.h"
#include "store/Dienstgeberdatensatz.h"
#include "store/Globale.h"
#include "store/Satzdatei.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr int KennungMaxLaenge = 8;
constexpr int KurztextKennung = 13;

bool zeichenErlaubt(QChar c) {
    const char16_t u = c.unicode();
    if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_')
        return true;
    switch (u) {
    case u'ä': case u'ö': case u'ü': case u'Ä': case u'Ö': case u'Ü': case u'ß':
        return true;
    default:
        return false;
    }
}

QString dateiname(const QString& kennung, const char* endung) {
    return (kennung + QLatin1Char('.') + QLatin1String(endung)).left(KurztextKennung);
}

// an empty file under the given spelling; it must not exist yet
void leereDateiAnlegen(const QString& name) {
    QFile f(name);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw EAFehler(EAFehler::ZugriffVerweigert);
    f.close();
}

}  // namespace

bool KennungGueltig(const QString& kennung) {
    if (kennung.isEmpty() || kennung.size() > KennungMaxLaenge)
        return false;
    for (QChar c : kennung)
        if (!zeichenErlaubt(c))
            return false;
    return true;
}

bool KennungEingabeWarnen(const QString& eingabe) {
    for (QChar c : eingabe)
        if (!zeichenErlaubt(c))
            return true;
    return false;
}

int DienstgeberAnlegen(const QString& kennungRoh) {
    const QString kennung = kennungRoh.left(KurztextKennung);
    if (!KennungGueltig(kennung))
        throw LohnFehler(DienstgeberMeldung::Punkt);
    const QString per = dateiname(kennung, "PER");
    const QString abr = dateiname(kennung, "ABR");
    const QString adr = dateiname(kennung, "ADR");
    if (DateiExistiert(per) && DateiExistiert(abr)) {
        dialoge().Nachricht(DienstgeberMeldung::Existiert);
        return DienstgeberExistiertBereits;
    }
    Dienstgeberkennung = kennung;
    if (!DateiExistiert(per))
        leereDateiAnlegen(per);
    if (!DateiExistiert(abr))
        leereDateiAnlegen(abr);
    if (!DateiExistiert(adr))
        DateiAtomarSchreiben(adr, DienstgeberSatzLeeren().bytes());
    dialoge().Nachricht(QStringLiteral("Der Dienstgeber ") + kennung +
                        QStringLiteral(". wurde angelegt und zur Bearbeitung ausgewählt"));
    return DienstgeberAngelegt;
}

QString Dokumentenordner(const QString& kennung) {
    return QStringLiteral("ZQ-DOKUMENTE_") + kennung;
}

void DokumentenordnerAnlegen(const QString& kennung) {
    const QString name = DateinameAufloesen(Dokumentenordner(kennung));
    if (QFileInfo(name).isDir())
        return;
    if (!QDir::current().mkdir(name))
        throw EAFehler(EAFehler::ZugriffVerweigert);
}

QStringList DienstgeberListe() {
    QStringList liste;
    const QStringList namen = QDir::current().entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QString& n : namen) {
        if (!n.endsWith(QStringLiteral(".ABR"), Qt::CaseInsensitive))
            continue;
        if (KennungGueltig(n.left(n.size() - 4)))
            liste << n;
    }
    return liste;
}
