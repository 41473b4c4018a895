/*
 * Reads and writes the employer record of an employer's address file and keeps the program-wide
 * employer texts in step with it. DienstgeberSatzLesen scans the file for the first record
 * carrying number 1. DienstgeberdatenLaden turns that record, or the default record, into the
 * texts in Dienstgeberangaben. DienstgeberSpeichern writes a record under the lock marker and then
 * reloads the texts. Dienstgeberangaben starts from the default record's texts before any load.
 */
#include "store/Dienstgeberdatensatz.h"

#include "platform/Dialoge.h"
#include "platform/Fehler.h"
#include "store/Adressdatei.h"
#include "store/Globale.h"
#include "store/Satzdatei.h"
#include "store/Sperrdatei.h"

#include <QFileInfo>

#include <stdexcept>

// These compile-time checks tie the class's size and number offset to the constants other code
// uses, so a layout change in only one place fails to build instead of misreading files.
static_assert(Dienstgeberdatensatz::Groesse == DienstgeberdatensatzGroesse);
static_assert(Dienstgeberdatensatz::OffNummer == DienstgeberNummerOffset);

// Built from the default record, so before the first load every text is empty and Plz is "0".
DienstgeberTexte Dienstgeberangaben = DienstgeberTexteAus(Dienstgeberdatensatz());
QString DienstgeberNameVorgabe;

Dienstgeberdatensatz::Dienstgeberdatensatz(const Datensatz& satz) : Datensatz(satz) {
    // Any other length is refused before use, so every accessor offset (the last block ends at
    // 4114 + 20 = 4134) stays inside the 4136-byte buffer.
    if (satz.groesse() != Groesse)
        throw std::invalid_argument("Dienstgeberdatensatz: falsche Satzgroesse");
}

Dienstgeberdatensatz DienstgeberSatzLeeren() {
    return Dienstgeberdatensatz();
}

DienstgeberTexte DienstgeberTexteAus(const Dienstgeberdatensatz& s) {
    DienstgeberTexte t;
    t.Anrede = s.Anrede();
    t.Name = s.Name();
    t.Strasse = s.Strasse();
    t.Land = s.Land();
    // The postcode is stored as an int32 and becomes decimal text; a record without a postcode
    // yields "0".
    t.Plz = QString::number(s.Plz());
    t.Ort = s.Ort();
    t.Telefon1 = s.Telefon1();
    t.Telefon2 = s.Telefon2();
    t.Telefon3 = s.Telefon3();
    t.Fax1 = s.Fax1();
    t.Fax2 = s.Fax2();
    t.Notiz = s.Notiz();
    t.Bank = s.Bank();
    t.Blz = s.Blz();
    t.BankKonto = s.BankKonto();
    t.VersTraegerCode = s.VersTraegerCode();
    return t;
}

bool DienstgeberSatzLesen(const QString& kennung, Dienstgeberdatensatz& satz) {
    // The file name is the short name plus ".ADR", cut to 13 characters, so a 10-character short
    // name gives "ABCDEFGHIJ.AD". Records are taken in steps of Groesse bytes.
    const Satzdurchgang d(DateinameAufloesen((kennung + QStringLiteral(".ADR")).left(13)),
                          Dienstgeberdatensatz::Groesse);
    // the first record numbered 1 counts; reading stops there, so whatever follows it cannot
    // cost the employer's data
    QByteArray gefunden;
    // The bytes are copied into gefunden, which the lambda captures by reference. Returning true
    // ends the scan at the first match.
    d.ersterTreffer([&](const char* p) {
        if (Satzsicht(p).int16(Dienstgeberdatensatz::OffNummer) != Dienstgeberdatensatz::NummerDienstgeber)
            return false;
        gefunden = QByteArray(p, Dienstgeberdatensatz::Groesse);
        return true;
    });
    // An empty gefunden means no record numbered 1 was seen; satz is then left as the caller
    // passed it.
    if (gefunden.isEmpty()) return false;
    // Going through Datensatz runs the constructor's size check; gefunden always holds exactly
    // Groesse bytes here.
    satz = Dienstgeberdatensatz(Datensatz(gefunden));
    return true;
}

void DienstgeberdatenLaden() {
    // never leave the previous employer's texts behind, also not on error
    Dienstgeberangaben = DienstgeberTexteAus(Dienstgeberdatensatz());
    Dienstgeberdatensatz satz;
    // A file without an employer record leaves the default texts set just above.
    if (DienstgeberSatzLesen(Dienstgeberkennung, satz))
        Dienstgeberangaben = DienstgeberTexteAus(satz);
}

bool DienstgeberSpeichern(Dienstgeberdatensatz satz) {
    // The number is forced to 1 whatever the caller passed, so this record is the one
    // DienstgeberSatzLesen finds next time.
    satz.setNummer(Dienstgeberdatensatz::NummerDienstgeber);
    bool geschrieben = false;
    {
        // The block limits the guard's lifetime to the write; the reload below runs after the
        // guard has been destroyed.
        SperrdateiWaechter sperre(Dienstgeberkennung, {Sperrart::Dienstgeber});
        if (!sperre)
            return false;  // refused with the lock message; the window keeps what was typed
        const QString datei = DateinameAufloesen(AdressdateiName(Dienstgeberkennung));
        // A missing path, a folder in its place or an inaccessible file stops the save with a
        // message before anything is written.
        if (!QFileInfo(datei).isFile() || !DateiZugreifbar(datei)) {
            dialoge().Nachricht(QStringLiteral("Dienstgeber-Daten nicht verfügbar!"));
            return false;
        }
        bool gefunden = false;
        // Whether record 1 exists decides between replacing and inserting, so a save does not add
        // a second record 1 when one is already present.
        AdresseVorhanden(Dienstgeberkennung, Dienstgeberdatensatz::NummerDienstgeber, gefunden);
        if (gefunden)
            AdresseErsetzen(Dienstgeberkennung, satz);
        else
            AdresseEinfuegen(Dienstgeberkennung, satz);
        geschrieben = true;
    }
    // Reached only after a write; the early returns above skip the reload and leave
    // Dienstgeberangaben as it was.
    DienstgeberdatenLaden();
    return geschrieben;
}
