#include "store/Dienstgeberdatensatz.h"

#include "platform/Fehler.h"
#include "store/Globale.h"
#include "store/Satzdatei.h"

#include <stdexcept>

DienstgeberTexte Dienstgeberangaben = DienstgeberTexteAus(Dienstgeberdatensatz());
QString DienstgeberNameVorgabe;

Dienstgeberdatensatz::Dienstgeberdatensatz(const Datensatz& satz) : Datensatz(satz) {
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
    const Satzdatei datei(DateinameAufloesen((kennung + QStringLiteral(".ADR")).left(13)),
                          Dienstgeberdatensatz::Groesse);
    // the first record numbered 1 counts
    for (const Datensatz& s : datei.lesen()) {
        if (s.int16(Dienstgeberdatensatz::OffNummer) == Dienstgeberdatensatz::NummerDienstgeber) {
            satz = Dienstgeberdatensatz(s);
            return true;
        }
    }
    return false;
}

void DienstgeberdatenLaden() {
    // never leave the previous employer's texts behind, also not on error
    Dienstgeberangaben = DienstgeberTexteAus(Dienstgeberdatensatz());
    Dienstgeberdatensatz satz;
    if (DienstgeberSatzLesen(Dienstgeberkennung, satz))
        Dienstgeberangaben = DienstgeberTexteAus(satz);
}
