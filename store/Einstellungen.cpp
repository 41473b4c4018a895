/*
 * Keeps the settings record of "Lohnver.LOA" and the global record of "GLOB.DAT" in memory, loads
 * and saves them as single fixed-size records, and runs the login password check and change.
 * Loading resets everything to defaults, creates a missing file from them, reads the whole file
 * back and copies the employer short name, logo switch and password into program-wide variables.
 * Saving starts from the record as read, so fields this code does not touch are written back
 * unchanged. A legacy clear-text password is replaced by a digest on the first good login.
 */
#include "store/Einstellungen.h"
#include "platform/Dialoge.h"
#include "platform/Fehler.h"
#include "store/Dienstgeber.h"
#include "store/Globale.h"
#include "store/Kennwort.h"
#include "store/Satzdatei.h"

namespace E = Einstellungsdatensatz;
namespace G = GlobDatensatz;

bool LogoDrucken = true;
QString BerichtDokument = QStringLiteral("KALM.DOC");
// Holds KeinKennwort's value, meaning no password is set, until a record has been read.
QString Anmeldekennwort = QStringLiteral("kalm");
// filled by GlobaleWerteVorbelegen / GlobDatVorbelegen and the loads
Datensatz Einstellungssatz(Einstellungsdatensatz::Groesse);
Datensatz GlobSatz(GlobDatensatz::Groesse);

namespace {
const QString KennwortFalsch = QStringLiteral("Das von Ihnen eingegebene Kennwort ist falsch!");
const QString KennwortTitel = QStringLiteral("Kennwort ändern");

// reads a one-record file; a file of another length cannot be read in full
Datensatz einzelsatzLesen(const QString& name, int groesse) {
    // Reads at most OptionsdateiHoechstens bytes. Any size other than groesse, whether shorter or
    // longer, is reported as reading past the end of the file.
    const QByteArray b = DateiLesen(name, OptionsdateiHoechstens);
    if (b.size() != groesse) throw EAFehler(EAFehler::LesenHinterDateiende);
    return Datensatz(b);
}

// puts the password into a settings record; a changed value overwrites the whole field so no
// trace of an older value stays behind the new one
void kennwortEintragen(Datensatz& satz, const QString& wert) {
    // Only a changed value first zeroes bytes 0 to 50 of the field (the length byte and all 50
    // characters, 51 bytes). An unchanged value is simply written again.
    if (satz.kurztext(E::Kennwort, E::KurztextGross) != wert)
        for (int i = 0; i <= E::KurztextGross; ++i) satz.setByte(E::Kennwort + i, 0);
    satz.setKurztext(E::Kennwort, E::KurztextGross, wert);
}

void werteAusSatz() {
    // Only these three values are taken from the record; every other field stays in
    // Einstellungssatz for the next save.
    Dienstgeberkennung = Einstellungssatz.kurztext(E::LetzterDienstgeber, E::KurztextKlein);
    LogoDrucken = Einstellungssatz.boolean(E::LogoDruckenFeld);
    Anmeldekennwort = Einstellungssatz.kurztext(E::Kennwort, E::KurztextGross);
}

// after a good login with a legacy clear-text password: the digest replaces it in the file at
// once, and nothing else of the file changes
void digestSofortSpeichern() {
    try {
        // Works on a fresh copy of the file rather than on Einstellungssatz. Einstellungssatz is
        // updated only after the write has returned, so a failed read or write changes nothing but
        // Anmeldekennwort.
        Datensatz satz = einzelsatzLesen(QString::fromLatin1(E::Dateiname), E::Groesse);
        kennwortEintragen(satz, Anmeldekennwort);
        DateiAtomarSchreiben(QString::fromLatin1(E::Dateiname), satz.bytes());
        kennwortEintragen(Einstellungssatz, Anmeldekennwort);
    } catch (const LohnFehler&) {
        // the digest stays in memory and reaches the file with the next save
    }
}

QString maskierteEingabe(const QString& aufforderung) {
    QString wert;
    // A cancelled dialog yields an empty string; KennwortKuerzen is applied in both cases.
    if (!dialoge().Eingabe(KennwortTitel, aufforderung, wert, true)) wert.clear();
    return KennwortKuerzen(wert);
}
}  // namespace

Datensatz EinstellungsdatensatzVorgabe() {
    Datensatz s(E::Groesse);
    // Defaults are 1, 1 and 2000 for the three int32 fields, logo on and the password field set to
    // KeinKennwort; every other byte stays 0.
    s.setInt32(E::Zahl72, 1);
    s.setInt32(E::Zahl76, 1);
    s.setInt32(E::Jahr80, 2000);
    s.setBoolean(E::LogoDruckenFeld, true);
    s.setKurztext(E::Kennwort, E::KurztextGross, KeinKennwort);
    return s;
}

Datensatz GlobDatensatzVorgabe() {
    Datensatz s(G::Groesse);
    // In the default global record, the conversion rate is the only field that is not zero.
    s.setGleitzahl(G::Umrechnungskurs, 13.7603L);
    return s;
}

void GlobaleWerteVorbelegen() {
    BerichtDokument = QStringLiteral("KALM.DOC");
    Einstellungssatz = EinstellungsdatensatzVorgabe();
    // The program-wide values now come from the default record: the short name from the zeroed
    // field, logo on and no password.
    werteAusSatz();
}

void GlobDatVorbelegen() { GlobSatz = GlobDatensatzVorgabe(); }

void EinstellungenLaden() {
    GlobaleWerteVorbelegen();
    const QString name = QString::fromLatin1(E::Dateiname);
    // A missing file is first written with the defaults and then read back like any other file, so
    // a write that produced the wrong length still fails the load.
    if (!DateiExistiert(name)) DateiAtomarSchreiben(name, Einstellungssatz.bytes());
    // If this throws, the program-wide values keep the defaults set at the start of the function.
    Einstellungssatz = einzelsatzLesen(name, E::Groesse);
    werteAusSatz();
}

void EinstellungenSpeichern() {
    Datensatz satz = Einstellungssatz;
    // The record as read supplies every untouched field; only the short name, the logo switch and
    // the password come from the current values.
    satz.setKurztext(E::LetzterDienstgeber, E::KurztextKlein, Dienstgeberkennung);
    satz.setBoolean(E::LogoDruckenFeld, LogoDrucken);
    kennwortEintragen(satz, Anmeldekennwort);
    DateiAtomarSchreiben(QString::fromLatin1(E::Dateiname), satz.bytes());
    // Updated only after the write has returned, so a failed write leaves Einstellungssatz
    // matching the file.
    Einstellungssatz = satz;
}

void StartdatenLaden() {
    EinstellungenLaden();
    const QString glob = QString::fromLatin1(G::Dateiname);
    // GLOB.DAT is created with the defaults only when it is missing; an existing file is read as
    // it is at the end.
    if (!DateiExistiert(glob)) {
        GlobDatVorbelegen();
        DateiAtomarSchreiben(glob, GlobSatz.bytes());
    }
    const QString dg = Dienstgeberkennung;
    // a stored name that is no valid short name is treated like a missing employer, and so is
    // one whose creation was cut short before its employer record was written
    const auto ganz = [](const QString& k) {
        return DateiExistiert(k + QStringLiteral(".PER")) && DateiExistiert(k + QStringLiteral(".ABR")) &&
               DateiExistiert(k + QStringLiteral(".ADR"));
    };
    // Because of the short-circuit, ganz never checks file names built from an invalid short name.
    const bool vorhanden = KennungGueltig(dg) && ganz(dg);
    if (!vorhanden) {
        dialoge().Nachricht(
            QStringLiteral("Kalmora Lohnverrechnung - Die Daten des zuletzt bearbeiteten Dienstgebers \"") + dg +
            QStringLiteral("\" sind beschädigt, oder existieren nicht mehr - wählen Sie bitte nach dem "
                           "Programmstart einen anderen Dienstgeber aus!"));
        Dienstgeberkennung = QStringLiteral("DEMO");
        // DEMO is created only when one of its three files is missing; an intact DEMO is reused as
        // it is.
        if (!ganz(QStringLiteral("DEMO"))) DienstgeberAnlegen(QStringLiteral("DEMO"));
    }
    // Read last, after the employer fallback; a wrong length throws here even though the settings
    // are already loaded.
    GlobSatz = einzelsatzLesen(glob, G::Groesse);
}

bool KennwortGesetzt() { return Anmeldekennwort != KeinKennwort; }

bool Anmelden(const KennwortAbfrage& abfrage) {
    // A stored KeinKennwort means no password, so the login succeeds without asking.
    if (!KennwortGesetzt()) return true;
    std::optional<QString> antwort;
    // With no dialog function, or when the dialog is cancelled, the entry is an empty string and
    // goes through the same check.
    if (abfrage) antwort = abfrage();
    const QString eingabe = KennwortKuerzen(antwort.value_or(QString()));
    if (!KennwortPruefen(eingabe, Anmeldekennwort)) {
        dialoge().Nachricht(KennwortFalsch);
        return false;
    }
    // Only a stored value that is not yet a digest is replaced, using the entry that has just
    // passed the check.
    if (!IstKennwortDigest(Anmeldekennwort)) {
        Anmeldekennwort = KennwortDigest(eingabe);
        digestSofortSpeichern();
    }
    return true;
}

bool KennwortAendern() {
    bool erfolg = false;
    bool aktuellRichtig = true;
    QString neu;
    // With no password set, the current password is not asked for and aktuellRichtig stays true.
    if (KennwortGesetzt()) {
        dialoge().Nachricht(QStringLiteral(
            "Geben Sie bitte in der nun folgenden Eingabemaske Ihr aktuelles Kennwort ein und "
            "anschließend Ihr neues Kennwort!"));
        const QString aktuell = maskierteEingabe(QStringLiteral("Bitte geben Sie Ihr aktuelles Kennwort ein:"));
        aktuellRichtig = KennwortPruefen(aktuell, Anmeldekennwort);
    }
    if (!aktuellRichtig) {
        dialoge().Nachricht(KennwortFalsch);
    } else {
        neu = maskierteEingabe(QStringLiteral("Bitte geben Sie Ihr neues Kennwort ein:"));
        erfolg = true;
    }
    // The new password needs at least two characters after KennwortKuerzen. A shorter or cancelled
    // entry ends with the failure message and leaves Anmeldekennwort unchanged.
    if (erfolg && neu.size() >= 2) {
        // Only the value in memory changes here; it reaches the file through
        // EinstellungenSpeichern.
        Anmeldekennwort = KennwortDigest(neu);
        dialoge().Nachricht(QStringLiteral("Ihr neues Kennwort wurde registriert!"));
        return true;
    }
    dialoge().Nachricht(QStringLiteral("Ihr Kennwort konnte nicht geändert werden!"));
    return false;
}
