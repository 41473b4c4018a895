#include "store/Personaldatei.h"

#include "platform/Dialoge.h"
#include "platform/Fehler.h"
#include "store/Globale.h"
#include "store/Satzdatei.h"

#include <algorithm>
#include <stdexcept>

namespace {

using Stueck = Satzdurchgang::Stueck;

QString dateiname(const QString& basis, const QString& endung) { return basis + u'.' + endung; }
QString tempName(const QString& basis) { return basis + QStringLiteral(".TMP"); }

std::int32_t schluessel(const char* satz) { return Satzsicht(satz).int32(PersonalNrOffset); }

void satzPruefen(const Datensatz& satz) {
    if (satz.groesse() != PersonaldatensatzGroesse) throw std::invalid_argument("Personaldatensatz: falsche Groesse");
}

void schluesselNullMelden() {
    dialoge().Nachricht(QStringLiteral(
        "Schlüssel mit Wert: 0 kann nicht angelegt werden! Drücken Sie bitte den Button [ Neu ] bevor Sie Daten "
        "eines neuen Dienstnehmers eingeben."));
}

enum class Art { Ersetzen, Einfuegen, ErsetzenSonstEinfuegen };

// replace and insert in one pass: the scan finds the last record with the key and the last
// with a smaller key; the new file is written once from ranges of the old one
bool schreiben(const QString& basis, const QString& endung, const Datensatz& satz, Art art, bool bestaetigen) {
    satzPruefen(satz);
    const QString name = dateiname(basis, endung);
    if (!DateiZugreifbarSonstMelden(name)) return false;
    const std::int32_t k = satz.int32(PersonalNrOffset);
    if (art == Art::Einfuegen && k == 0) {
        schluesselNullMelden();
        return false;
    }
    enum { Nichts, Ersetzt, Eingefuegt, SchluesselNull } ergebnis = Nichts;
    {
        Satzdurchgang d(name, PersonaldatensatzGroesse);
        std::int64_t gleich = -1, kleiner = -1;
        d.durchlaufen([&](const char* p, std::int64_t i) {
            const std::int32_t s = schluessel(p);
            if (s == k)
                gleich = i;
            else if (s < k)
                kleiner = i;
        });
        const std::int64_t n = d.anzahl();
        if (art != Art::Einfuegen && gleich >= 0) {
            d.umschreiben({Stueck::alt(0, gleich), Stueck::neuer(satz.bytes()), Stueck::alt(gleich + 1, n)},
                          tempName(basis));
            ergebnis = Ersetzt;
        } else if (art == Art::Ersetzen || gleich >= 0) {
            ergebnis = Nichts;  // nothing to replace, or the key exists: refused silently
        } else if (k == 0) {
            ergebnis = SchluesselNull;
        } else {
            const std::int64_t pos = kleiner + 1;
            d.umschreiben({Stueck::alt(0, pos), Stueck::neuer(satz.bytes()), Stueck::alt(pos, n)}, tempName(basis));
            ergebnis = Eingefuegt;
        }
    }
    if (ergebnis == SchluesselNull) schluesselNullMelden();
    if (ergebnis == Eingefuegt && bestaetigen) dialoge().Nachricht(QStringLiteral("Datensatz wurde hinzugefügt!"));
    return ergebnis == Ersetzt || ergebnis == Eingefuegt;
}

// every record with the key, in file order, through f; the caller has run the in-use test
template <typename F>
void mitSchluessel(const QString& name, std::int32_t persNr, F&& f) {
    Satzdurchgang d(name, PersonaldatensatzGroesse);
    d.durchlaufen([&](const char* p, std::int64_t) {
        if (schluessel(p) == persNr) f(p);
    });
}

} // namespace

bool PersonalNrVorhanden(const QString& basis, const QString& endung, std::int32_t persNr) {
    const QString name = dateiname(basis, endung);
    DateiZugreifbarSonstFehler(name);
    bool vorhanden = false;
    mitSchluessel(name, persNr, [&](const char*) { vorhanden = true; });
    return vorhanden;
}

bool PersonaldatensatzErsetzen(const QString& basis, const QString& endung, const Datensatz& satz) {
    return schreiben(basis, endung, satz, Art::Ersetzen, false);
}

bool PersonaldatensatzEinfuegen(const QString& basis, const QString& endung, const Datensatz& satz,
                                bool bestaetigen) {
    return schreiben(basis, endung, satz, Art::Einfuegen, bestaetigen);
}

bool PersonaldatensatzSchreiben(const QString& basis, const QString& endung, const Datensatz& satz, bool pruefen) {
    return schreiben(basis, endung, satz, pruefen ? Art::ErsetzenSonstEinfuegen : Art::Einfuegen, true);
}

int DienstnehmerLoeschen(const QString& basis, const QString& endung, std::int32_t persNr, bool loeschen,
                         bool melden) {
    const QString name = dateiname(basis, endung);
    // an inaccessible file is reported as such, not as a missing employee
    if (!DateiZugreifbarSonstMelden(name)) return 0;
    int anzahl = 0;
    {
        Satzdurchgang d(name, PersonaldatensatzGroesse);
        QList<Stueck> bleiben;
        std::int64_t start = 0;
        d.durchlaufen([&](const char* p, std::int64_t i) {
            if (schluessel(p) != persNr) return;
            ++anzahl;
            if (i > start) bleiben.append(Stueck::alt(start, i));
            start = i + 1;
        });
        if (start < d.anzahl()) bleiben.append(Stueck::alt(start, d.anzahl()));
        if (anzahl > 0 && loeschen) d.umschreiben(bleiben, tempName(basis));
    }
    if (anzahl == 0) {
        dialoge().Nachricht(QStringLiteral("Kein Dienstnehmer mit dieser PersonalNr vorhanden!"));
        return 0;
    }
    if (loeschen && melden) dialoge().Nachricht(QStringLiteral("Dienstnehmer wurde gelöscht!"));
    return anzahl;
}

void NaechstePersonalNr(const QString& basis, const QString& endung, std::int32_t& nummer) {
    const QString name = dateiname(basis, endung);
    if (!DateiZugreifbarSonstMelden(name)) return;
    std::int32_t hoechste = 0;
    Satzdurchgang d(name, PersonaldatensatzGroesse);
    d.durchlaufen([&](const char* p, std::int64_t) { hoechste = std::max(hoechste, schluessel(p)); });
    // computed unsigned: the largest possible key wraps as the stored number would
    nummer = static_cast<std::int32_t>(static_cast<std::uint32_t>(hoechste) + 1u);
}

bool DienstnehmerVorhanden(const QString& basis, const QString& endung, std::int32_t persNr) {
    const QString name = dateiname(basis, endung);
    if (!DateiZugreifbarSonstMelden(name)) return false;
    bool vorhanden = false;
    mitSchluessel(name, persNr, [&](const char*) { vorhanden = true; });
    return vorhanden;
}

bool PersonaldatensatzLesen(const QString& basis, const QString& endung, std::int32_t persNr, Datensatz& satz) {
    const QString name = dateiname(basis, endung);
    DateiZugreifbarSonstFehler(name);
    QByteArray letzter;  // the last record with the key wins
    mitSchluessel(name, persNr, [&](const char* p) { letzter = QByteArray(p, PersonaldatensatzGroesse); });
    if (letzter.isEmpty()) return false;
    satz = Datensatz(letzter);
    return true;
}

bool IstArbeiter(std::int32_t persNr) {
    const QString name = dateiname(Dienstgeberkennung, QStringLiteral("PER"));
    DateiZugreifbarSonstFehler(name);
    bool arbeiter = false;
    mitSchluessel(name, persNr, [&](const char* p) {
        if (p[ArbeiterKennzeichenOffset] != 0) arbeiter = true;
    });
    return arbeiter;
}
