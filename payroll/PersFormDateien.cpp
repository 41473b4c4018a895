#include "payroll/PersFormDateien.h"

#include "platform/Fehler.h"
#include "store/Routinen.h"
#include "store/Satzdatei.h"
#include "store/Text1252.h"

#include <QDir>

namespace {

// the employer short name is checked where it enters; a name that could leave the working
// folder never names a file here
void kennungPruefen(const QString& dg) {
    if (dg.isEmpty() || dg.contains(u'/') || dg.contains(u'\\') || dg.startsWith(u'.') || dg.contains(u':'))
        throw EAFehler(EAFehler::ZugriffVerweigert);
}

QString anlegen(const QString& name, const QString& inhalt) {
    const QString vorhanden = DateinameAufloesen(name);
    if (!DateiExistiert(vorhanden)) {
        DateiAtomarSchreiben(name, nach1252(inhalt));
        return name;
    }
    return vorhanden;
}

}  // namespace

std::int32_t PersonalnummerAusText(const QString& text) {
    const QString d = NurZiffern(text);
    bool ok = false;
    const std::int32_t n = d.toInt(&ok);
    return ok ? n : 0;
}

QString NotizenDateiAnlegen(const QString& dg, std::int32_t persNr) {
    kennungPruefen(dg);
    const QString n = QString::number(persNr);
    return anlegen(dg + QStringLiteral("_PersNr_") + n + QStringLiteral("_Notizen.TXT"),
                   QStringLiteral("Meine Notizen zu Personal-Nr. ") + n + QStringLiteral(" Firma: ") + dg +
                       QStringLiteral(": \r\n"));
}

QString DienstnehmerOrdnerAnlegen(const QString& dg, std::int32_t persNr) {
    kennungPruefen(dg);
    const QString name = DateinameAufloesen(dg + QStringLiteral("_PersNr_") + QString::number(persNr));
    OrdnerDauerhaftAnlegen(name);  // a file of that name: ZugriffVerweigert
    return name;
}

QString DienstnehmerOrdnerPfad(const QString& dg, std::int32_t persNr) {
    kennungPruefen(dg);
    const QString name = DateinameAufloesen(dg + QStringLiteral("_PersNr_") + QString::number(persNr));
    return QDir::toNativeSeparators(QDir::current().absoluteFilePath(name) + QLatin1Char('/'));
}

QString FreitextDateiAnlegen(const QString& dg, std::int32_t persNr, Freitext art) {
    kennungPruefen(dg);
    const QString n = QString::number(persNr);
    if (art == Freitext::Spesen)
        return anlegen(dg + QStringLiteral("_") + n + QStringLiteral("_Spesen.TXT"), QStringLiteral("Spesenersatz: "));
    return anlegen(dg + QStringLiteral("_") + n + QStringLiteral("_Vorschuss.TXT"), QStringLiteral("Vorschuss: "));
}
