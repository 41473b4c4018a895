/*
 * Reads and rewrites a file of fixed-size payroll records named basis.endung. Records are matched
 * by personnel number, month, year and partial payroll. Lookups and deletions scan the file with
 * Satzdurchgang. Replace and delete rebuild it from ranges of old records plus any new bytes and
 * rewrite it through basis.TMA, while appending goes through Satzdatei. The writing functions test
 * access with DateiZugreifbarSonstMelden and return quietly when that fails; the two read-only
 * queries use DateiZugreifbarSonstFehler instead.
 */
#include "store/Abrechnungsdatei.h"

#include "platform/Dialoge.h"
#include "platform/Fehler.h"
#include "store/Satzdatei.h"

#include <stdexcept>

namespace {

using Stueck = Satzdurchgang::Stueck;

QString dateiname(const QString& basis, const QString& endung) { return basis + u'.' + endung; }
// The temporary name depends on basis only, so every extension of one employer uses the same
// rewrite file; for basis X it is X.TMA.
QString tempName(const QString& basis) { return basis + QStringLiteral(".TMA"); }

// Reads the int32 at byte offset off of a raw record, the form in which the Satzdurchgang
// callbacks pass records.
std::int32_t feld(const char* satz, int off) { return Satzsicht(satz).int32(off); }

struct Schluessel {
    std::int32_t persNr, monat, jahr, abrechng;
    bool jedeTeilabrechnung = false;
    // Personnel number, month and year must all be equal; the partial payroll is compared only
    // while jedeTeilabrechnung is false.
    bool passt(const char* p) const {
        return feld(p, AbrechnungPersNrOffset) == persNr && feld(p, AbrechnungMonatOffset) == monat
               && feld(p, AbrechnungJahrOffset) == jahr
               && (jedeTeilabrechnung || feld(p, AbrechnungTeilabrechnungOffset) == abrechng);
    }
    // Takes all four fields from the record and leaves jedeTeilabrechnung false, so a replace
    // always matches the full key.
    static Schluessel aus(const Datensatz& s) {
        return {s.int32(AbrechnungPersNrOffset), s.int32(AbrechnungMonatOffset), s.int32(AbrechnungJahrOffset),
                s.int32(AbrechnungTeilabrechnungOffset)};
    }
};

// Runs before any file name is built, so a record of the wrong size is refused by exception
// without touching the file.
void satzPruefen(const Datensatz& satz) {
    if (satz.groesse() != AbrechnungsdatensatzGroesse)
        throw std::invalid_argument("Abrechnungsdatensatz: falsche Groesse");
}

// One pass: the last record with the record's key is replaced in place (true), or, when there
// is none, the file is left alone (false). The file stays open for the rewrite, so the copy
// is exactly what the scan saw.
bool ersetzen(const QString& basis, const QString& name, const Datensatz& satz) {
    const Satzdurchgang d(name, AbrechnungsdatensatzGroesse);
    const Schluessel k = Schluessel::aus(satz);
    const std::int64_t i = d.letzterTreffer([&](const char* p) { return k.passt(p); });
    if (i < 0) return false;
    // The new record takes the slot of the match. With 5 records and the last match at index 2,
    // the pieces are old 0..2, the new bytes and old 3..5, and the file keeps 5 records.
    d.umschreiben({Stueck::alt(0, i), Stueck::neuer(satz.bytes()), Stueck::alt(i + 1, d.anzahl())}, tempName(basis));
    return true;
}

// every record for which trifft holds is removed; returns their number
template <typename P>
int loeschen(const QString& basis, const QString& name, bool wirklich, P&& trifft) {
    const Satzdurchgang d(name, AbrechnungsdatensatzGroesse);
    int anzahl = 0;
    QList<Stueck> bleiben;
    std::int64_t start = 0;
    // Collects the runs of records between matches. With 6 records and matches at 1 and 2, i=1
    // keeps 0..1 and sets start to 2, and i=2 keeps nothing because i equals start, then sets
    // start to 3. The tail 3..6 is added after the loop, and the count is 2.
    d.durchlaufen([&](const char* p, std::int64_t i) {
        if (!trifft(p)) return;
        ++anzahl;
        if (i > start) bleiben.append(Stueck::alt(start, i));
        start = i + 1;
    });
    if (start < d.anzahl()) bleiben.append(Stueck::alt(start, d.anzahl()));
    // With no match, or with wirklich false, nothing is written, so a counting call never rewrites
    // the file.
    if (anzahl > 0 && wirklich) d.umschreiben(bleiben, tempName(basis));
    return anzahl;
}

} // namespace

bool AbrechnungVorhanden(const QString& basis, const QString& endung, std::int32_t persNr, std::int32_t monat,
                         std::int32_t jahr, std::int32_t abrechng) {
    const QString name = dateiname(basis, endung);
    DateiZugreifbarSonstFehler(name);
    const Schluessel k{persNr, monat, jahr, abrechng};
    const Satzdurchgang d(name, AbrechnungsdatensatzGroesse);
    return d.letzterTreffer([&](const char* p) { return k.passt(p); }) >= 0;
}

void AbrechnungsdatensatzErsetzen(const QString& basis, const QString& endung, const Datensatz& satz) {
    satzPruefen(satz);
    const QString name = dateiname(basis, endung);
    if (!DateiZugreifbarSonstMelden(name)) return;
    // The result of ersetzen is dropped: a record whose key is not in the file is neither written
    // nor reported.
    ersetzen(basis, name, satz);
}

void AbrechnungsdatensatzAnhaengen(const QString& basis, const QString& endung, const Datensatz& satz) {
    satzPruefen(satz);
    const QString name = dateiname(basis, endung);
    if (!DateiZugreifbarSonstMelden(name)) return;
    // Appends without looking for the key, so one key can end up in the file twice; replace and
    // read then take the later record.
    Satzdatei(name, AbrechnungsdatensatzGroesse).anhaengen(satz);
}

void AbrechnungsdatensatzSchreiben(const QString& basis, const QString& endung, const Datensatz& satz,
                                   bool pruefen) {
    satzPruefen(satz);
    const QString name = dateiname(basis, endung);
    if (!DateiZugreifbarSonstMelden(name)) return;
    // the scan that looks for the key also serves the replace: one read of the file
    if (pruefen && ersetzen(basis, name, satz)) return;
    Satzdatei(name, AbrechnungsdatensatzGroesse).anhaengen(satz);
}

int AbrechnungLoeschen(const QString& basis, const QString& endung, std::int32_t persNr, std::int32_t monat,
                       std::int32_t jahr, std::int32_t abrechng, bool loeschenFlag, bool melden) {
    const QString name = dateiname(basis, endung);
    // an inaccessible file is reported as such, not as a missing record
    if (!DateiZugreifbarSonstMelden(name)) return 0;
    const Schluessel k{persNr, monat, jahr, abrechng};
    const int anzahl = loeschen(basis, name, loeschenFlag, [&](const char* p) { return k.passt(p); });
    // This message appears whenever nothing matched, even for a counting call with loeschenFlag
    // false or with melden false.
    if (anzahl == 0) {
        dialoge().Nachricht(QStringLiteral("Keine Datensätze mit diesem Schlüssel gefunden!"));
        return 0;
    }
    if (loeschenFlag && melden) dialoge().Nachricht(QStringLiteral("Datensatz(sätze) wurde(n) gelöscht!"));
    return anzahl;
}

int AbrechnungenLoeschen(const QString& basis, const QString& endung, std::int32_t persNr, bool loeschenFlag,
                         bool melden) {
    const QString name = dateiname(basis, endung);
    // reported, so that an employee's deletion does not silently leave the payroll records
    if (!DateiZugreifbarSonstMelden(name)) return 0;
    const int anzahl =
        loeschen(basis, name, loeschenFlag, [&](const char* p) { return feld(p, AbrechnungPersNrOffset) == persNr; });
    if (anzahl > 0 && loeschenFlag && melden)
        dialoge().Nachricht(QStringLiteral("Abrechnungsdaten wurden gelöscht!"));
    return anzahl;
}

bool AbrechnungsdatensatzLesen(const QString& basis, const QString& endung, std::int32_t persNr,
                               std::int32_t monat, std::int32_t jahr, std::int32_t abrechng,
                               bool jedeTeilabrechnung, Datensatz& satz) {
    const QString name = dateiname(basis, endung);
    DateiZugreifbarSonstFehler(name);
    const Schluessel k{persNr, monat, jahr, abrechng, jedeTeilabrechnung};
    QByteArray letzter;  // the last match in file order wins
    const Satzdurchgang d(name, AbrechnungsdatensatzGroesse);
    d.durchlaufen([&](const char* p, std::int64_t) {
        if (k.passt(p)) letzter = QByteArray(p, AbrechnungsdatensatzGroesse);
    });
    // A match always fills letzter with AbrechnungsdatensatzGroesse bytes, so an empty array means
    // no match, and satz is left as it was.
    if (letzter.isEmpty()) return false;
    satz = Datensatz(letzter);
    return true;
}
