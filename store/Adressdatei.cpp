#include "store/Adressdatei.h"

#include "platform/Dialoge.h"
#include "store/Satzdatei.h"

#include <QFileInfo>
#include <stdexcept>

namespace {

using Stueck = Satzdurchgang::Stueck;

// the name rule of the employer file: short name and extension, cut to 13 characters
QString name13(const QString& basis, const char* endung) { return (basis + QLatin1String(endung)).left(13); }

// a directory in place of the file counts as missing, as the lookup of the employer expects
bool istDatei(const QString& name) { return QFileInfo(DateinameAufloesen(name)).isFile(); }

std::uint16_t nummer(const char* satz) { return std::uint16_t(Satzsicht(satz).int16(DienstgeberNummerOffset)); }

void satzPruefen(const Datensatz& satz) {
    if (satz.groesse() != DienstgeberdatensatzGroesse)
        throw std::invalid_argument("Dienstgeberdatensatz: falsche Groesse");
}

// the employer file must be there and usable before it is rewritten
bool verfuegbar(const QString& name) {
    if (istDatei(name) && DateiZugreifbar(name)) return true;
    dialoge().Nachricht(QStringLiteral("Dienstgeber-Daten nicht verfügbar!"));
    return false;
}

} // namespace

QString AdressdateiName(const QString& basis) { return name13(basis, ".ADR"); }

void AdresseVorhanden(const QString& basis, std::int16_t nr, bool& gefunden) {
    const QString name = AdressdateiName(basis);
    if (!istDatei(name)) return;
    const std::uint16_t k = static_cast<std::uint16_t>(nr);
    const Satzdurchgang d(name, DienstgeberdatensatzGroesse);
    gefunden = d.letzterTreffer([&](const char* p) { return nummer(p) == k; }) >= 0;
}

void AdresseErsetzen(const QString& basis, const Datensatz& satz) {
    satzPruefen(satz);
    const QString name = AdressdateiName(basis);
    if (!verfuegbar(name)) return;
    const std::uint16_t k = static_cast<std::uint16_t>(satz.int16(DienstgeberNummerOffset));
    const Satzdurchgang d(name, DienstgeberdatensatzGroesse);
    const std::int64_t letzter = d.letzterTreffer([&](const char* p) { return nummer(p) == k; });
    if (letzter < 0) return;  // nothing to replace
    d.umschreiben({Stueck::alt(0, letzter), Stueck::neuer(satz.bytes()), Stueck::alt(letzter + 1, d.anzahl())},
                  name13(basis, ".TMD"));
}

void AdresseEinfuegen(const QString& basis, const Datensatz& satz) {
    satzPruefen(satz);
    const QString name = AdressdateiName(basis);
    if (!verfuegbar(name)) return;
    const std::uint16_t k = static_cast<std::uint16_t>(satz.int16(DienstgeberNummerOffset));
    if (k == 0) {
        dialoge().Nachricht(QStringLiteral("Adresse mit Nummer: 0 kann nicht angelegt werden!"));
        return;
    }
    const Satzdurchgang d(name, DienstgeberdatensatzGroesse);
    bool vorhanden = false;
    std::int64_t kleiner = -1;  // the last record, in file order, with a smaller number
    d.durchlaufen([&](const char* p, std::int64_t i) {
        const std::uint16_t n = nummer(p);
        if (n == k)
            vorhanden = true;
        else if (n < k)
            kleiner = i;
    });
    if (vorhanden) return;  // refused silently
    const std::int64_t pos = kleiner + 1;
    d.umschreiben({Stueck::alt(0, pos), Stueck::neuer(satz.bytes()), Stueck::alt(pos, d.anzahl())},
                  name13(basis, ".TMD"));
}
