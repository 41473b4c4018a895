#include "support/Firmendateien.h"

#include "output/Bericht.h"
#include "store/Dienstgeberdatensatz.h"
#include "store/Globale.h"
#include "store/Satzdatei.h"

void FirmenpersonalSchreiben(const QList<Personaldatensatz>& ps) {
    QList<Datensatz> l;
    for (const Personaldatensatz& p : ps) l << p;
    Satzdatei(QStringLiteral("FIRMA.PER"), Personaldatensatz::Groesse).schreiben(l, QStringLiteral("FIRMA.TMP"));
}

void FirmenabrechnungenSchreiben(const QList<Abrechnungsdatensatz>& as) {
    QList<Datensatz> l;
    for (const Abrechnungsdatensatz& a : as) l << a;
    Satzdatei(QStringLiteral("FIRMA.ABR"), Abrechnungsdatensatz::Groesse).schreiben(l, QStringLiteral("FIRMA.TMA"));
}

void MusterfirmaEinrichten() {
    Dienstgeberkennung = QStringLiteral("FIRMA");
    BerichtDatei = QStringLiteral("kalm.doc");
    ExportFuerExcel = false;
    Dienstgeberangaben = DienstgeberTexte{};
    Dienstgeberangaben.Anrede = QStringLiteral("Firma");
    Dienstgeberangaben.Name = QStringLiteral("Muster Bau GmbH");
    Dienstgeberangaben.Plz = QStringLiteral("1010");
    Dienstgeberangaben.Ort = QStringLiteral("Wien");
    Dienstgeberangaben.Strasse = QStringLiteral("Ring 1");
}
