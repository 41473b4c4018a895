// Lock markers and "Lohndaten freigeben".
#include "platform/Fehler.h"
#include "store/AutoBackup.h"
#include "store/Sperrdatei.h"
#include "support/Arbeitsordner.h"
#include <stdexcept>

namespace {
const QString Freigeben = QStringLiteral("Beenden Sie bitte alle anderen Kalmora-Lohn-Programme und klicken Sie dann "
                                         "auf OK, um die Lohn-Daten für andere Benutzer freizugeben!");
const QString Freigegeben = QStringLiteral("Daten wurden freigegeben.");

class Sperrdatei : public Arbeitsordner {};
}  // namespace

TEST(SperrdateiText, MeldungNamenUndInhalte) {
    EXPECT_EQ(SperrMeldung(),
              QStringLiteral("Die Daten dieses Mandanten werden gerade von einem anderen Anwender oder Prozess "
                             "bearbeitet. Wenn die Daten länger nicht verfügbar sind, beenden Sie bitte alle "
                             "anderen Lohn-Programme und wählen Sie im Hauptmenü: \"Extras / Lohndaten freigeben\""));
    EXPECT_EQ(SperrdateiName("ACME", Sperrart::Abrechnung), "ACME.SAB");
    EXPECT_EQ(SperrdateiName("ACME", Sperrart::Personal), "ACME.SPE");
    EXPECT_EQ(SperrdateiName("ACME", Sperrart::Dienstgeber), "ACME.SAD");
    EXPECT_EQ(SperrdateiName("ABCDEFGHIJK", Sperrart::Abrechnung), "ABCDEFGHIJK.S");  // cut to 13
}

TEST_F(Sperrdatei, WaechterLegtMarkerAnUndLoeschtSie) {
    {
        SperrdateiWaechter w("ACME", {Sperrart::Abrechnung, Sperrart::Personal});
        ASSERT_TRUE(w.erworben());
        EXPECT_EQ(lesen("ACME.SAB"), "Daten (Typ) bearbeiten");
        EXPECT_EQ(lesen("ACME.SPE"), "Daten (Typ) bearbeiten");
        EXPECT_TRUE(QFile::exists(SperrdateiName("ACME", Sperrart::Personal)));
        SperrdateiWaechter d("ACME", {Sperrart::Dienstgeber});
        ASSERT_TRUE(d.erworben());
        EXPECT_EQ(lesen("ACME.SAD"), QByteArray("Konto anlegen / \xB4\xE4ndern"));
    }
    EXPECT_TRUE(dateien().isEmpty()) << dateien().join(' ').toStdString();
}

TEST_F(Sperrdatei, VorhandenerMarkerVerweigertAllesOderNichts) {
    SperrdateiWaechter erster("ACME", {Sperrart::Personal});
    ASSERT_TRUE(erster.erworben());
    dlg.nachricht(SperrMeldung());
    {
        SperrdateiWaechter zweiter("ACME", {Sperrart::Abrechnung, Sperrart::Personal});
        EXPECT_FALSE(zweiter.erworben());
        EXPECT_FALSE(existiert("ACME.SAB"));  // nothing half-created
    }
    EXPECT_TRUE(existiert("ACME.SPE"));  // the refused guard leaves the other's marker alone
    // another employer is not affected; a marker in another spelling counts
    SperrdateiWaechter anderer("OTTO", {Sperrart::Personal});
    EXPECT_TRUE(anderer.erworben());
    schreiben("otto.sab", "x");
    SperrdateiWaechter stumm("OTTO", {Sperrart::Abrechnung}, false);
    EXPECT_FALSE(stumm.erworben());
    EXPECT_TRUE(existiert("otto.sab"));
}

TEST_F(Sperrdatei, FehlerImBefehlLoeschtDieMarker) {
    try {
        SperrdateiWaechter w("ACME", {Sperrart::Abrechnung, Sperrart::Personal});
        ASSERT_TRUE(w.erworben());
        throw EAFehler(EAFehler::SchreibFehler);
    } catch (const EAFehler&) {
    }
    EXPECT_FALSE(existiert("ACME.SAB"));
    EXPECT_FALSE(existiert("ACME.SPE"));
}

TEST_F(Sperrdatei, FremderMarkerNachFreigabeBleibt) {
    {
        SperrdateiWaechter w("ACME", {Sperrart::Abrechnung});
        ASSERT_TRUE(w.erworben());
        // meanwhile the data were released and another program took the marker
        ASSERT_TRUE(QFile::rename("ACME.SAB", "weg"));
        schreiben("ACME.SAB", "fremd");
    }
    EXPECT_EQ(lesen("ACME.SAB"), "fremd");
}

TEST_F(Sperrdatei, OrdnerAnStelleEinesMarkersVerweigert) {
    // a folder in place of the second marker's name: refused as present
    QDir().mkdir("ACME.SPE");
    dlg.nachricht(SperrMeldung());
    SperrdateiWaechter w("ACME", {Sperrart::Abrechnung, Sperrart::Personal});
    EXPECT_FALSE(w.erworben());
    EXPECT_FALSE(existiert("ACME.SAB"));
}

TEST_F(Sperrdatei, LohndatenFreigebenLoeschtAlleMarker) {
    schreiben("Lohnver.LOA", QByteArray(416, '\0'));
    schreiben("ACME.PER", "p");
    for (const char* e : {"ACME.SAB", "acme.sad", "ACME.SPE", "ACME.SST", "ACME.SKO", "OTTO.SAB"}) schreiben(e, "x");
    dlg.nachricht(Freigeben).nachricht(Freigegeben);
    LohndatenFreigeben("ACME");
    EXPECT_EQ(dateien(), QStringList({"ACME.PER", "AutoBackup", "Lohnver.LOA", "OTTO.SAB"}));
    EXPECT_EQ(QDir("AutoBackup/ZQ-ACME-20160305-0704-0912").entryList(QDir::Files),
              QStringList({"ACME.PER", "Lohnver.LOA"}));

    // nothing to release: the message all the same
    dlg.nachricht(Freigeben).nachricht(Freigegeben);
    LohndatenFreigeben("ACME");
}

TEST_F(Sperrdatei, NichtLoeschbarerMarkerOhneErfolgsmeldung) {
    schreiben("stopAutoBackup.cfg", "x");
    QDir().mkpath("ACME.SAD/inhalt");  // cannot be deleted as a file
    schreiben("ACME.SAB", "x");
    schreiben("ACME.SKO", "x");
    dlg.nachricht(Freigeben);
    LohndatenFreigeben("ACME");
    EXPECT_FALSE(existiert("ACME.SAB"));
    EXPECT_FALSE(existiert("ACME.SKO"));
    EXPECT_TRUE(existiert("ACME.SAD"));
}

TEST_F(Sperrdatei, UnlesbareBackupKonfigurationBeendetDieFreigabeVorher) {
    QDir().mkdir("AutoBackupPfad.cfg");
    schreiben("ACME.SAB", "x");
    EXPECT_THROW(LohndatenFreigeben("ACME"), EAFehler);
    EXPECT_TRUE(existiert("ACME.SAB"));
}
