// Settings record, global record and the start-up data step.
#include "platform/Fehler.h"
#include "store/Einstellungen.h"
#include "store/Globale.h"
#include "support/Arbeitsordner.h"
#include <sys/stat.h>

namespace {
const QString Fallback1 = QStringLiteral("Kalmora Lohnverrechnung - Die Daten des zuletzt bearbeiteten Dienstgebers \"");
const QString Fallback2 = QStringLiteral("\" sind beschädigt, oder existieren nicht mehr - wählen Sie bitte nach dem "
                                         "Programmstart einen anderen Dienstgeber aus!");
const QString DemoAngelegt = QStringLiteral("Der Dienstgeber DEMO. wurde angelegt und zur Bearbeitung ausgewählt");

// Writes v as four bytes, lowest first, starting at off; for example 2000 (0x7D0) becomes D0 07 00
// 00 at offsets off to off+3.
void int32Setzen(QByteArray& b, int off, quint32 v) {
    for (int i = 0; i < 4; ++i) b[off + i] = char((v >> (8 * i)) & 0xFF);
}

// the default "Lohnver.LOA", built field by field
QByteArray vorgabeEinstellungen() {
    QByteArray b(416, '\0');
    int32Setzen(b, 72, 1);
    int32Setzen(b, 76, 1);
    int32Setzen(b, 80, 2000);
    b[108] = 1;
    b[109] = 4;
    // These four bytes are the sign-in password; the first-start test expects Anmeldekennwort to
    // read "kalm".
    b.replace(110, 4, "kalm");
    return b;
}

// a settings record with every byte set, naming the employer kennung
QByteArray volleEinstellungen(const QByteArray& kennung) {
    QByteArray b(416, '\0');
    // Fills every byte with a value from 0x30 to 0x6F (byte 1 gets 0x37), so no byte is zero and
    // any byte that a save clears or moves shows up in the comparison.
    for (int i = 0; i < b.size(); ++i) b[i] = char(0x30 + (i * 7) % 64);
    // Byte 0 holds the name length and the name follows from byte 1; the save test relies on this
    // layout when it expects 2 at byte 0 and "XY" at bytes 1 and 2.
    b[0] = char(kennung.size());
    b.replace(1, kennung.size(), kennung);
    b[108] = 1;
    b[109] = 4;
    b.replace(110, 4, "kalm");
    return b;
}

class Einstellungen : public Arbeitsordner {};
}  // namespace

TEST_F(Einstellungen, ErsterStartLegtVorgabedateienUndDemoAn) {
    // The expected messages are queued in the order they must appear; with no settings file, no
    // employer name stands between the two fallback parts.
    dlg.nachricht(Fallback1 + Fallback2).nachricht(DemoAngelegt);
    StartdatenLaden();

    EXPECT_EQ(lesen("Lohnver.LOA"), vorgabeEinstellungen());
    QByteArray glob(3252, '\0');
    // A fresh GLOB.DAT is all zeros apart from these six bytes at offset 3040.
    glob.replace(3040, 6, QByteArray::fromHex("84325530 2A5C"));
    EXPECT_EQ(lesen("GLOB.DAT"), glob);
    // The in-memory global record must match the file byte for byte.
    EXPECT_EQ(GlobSatz.bytes(), glob);

    EXPECT_EQ(Dienstgeberkennung, "DEMO");
    EXPECT_TRUE(existiert("DEMO.PER"));
    EXPECT_TRUE(existiert("DEMO.ABR"));
    EXPECT_TRUE(existiert("DEMO.ADR"));
    EXPECT_TRUE(LogoDrucken);
    EXPECT_EQ(Anmeldekennwort, "kalm");
    EXPECT_FALSE(KennwortGesetzt());
    EXPECT_EQ(BerichtDokument, "KALM.DOC");
    // the fallback does not write the settings
    EXPECT_EQ(lesen("Lohnver.LOA")[0], '\0');
}

TEST_F(Einstellungen, LetzterDienstgeberWirdAktuell) {
    schreiben("Lohnver.LOA", volleEinstellungen("ACME"));
    schreiben("ACME.PER", {});
    schreiben("ACME.ABR", {});
    schreiben("ACME.ADR", QByteArray(4136, '\0'));
    StartdatenLaden();  // no message
    EXPECT_EQ(Dienstgeberkennung, "ACME");
    EXPECT_FALSE(existiert("DEMO.PER"));
}

TEST_F(Einstellungen, FehlendeOderUngueltigeDatenFuehrenZuDemo) {
    struct Fall {
        QByteArray kennung;
        QStringList dateien;
    };
    const Fall faelle[] = {
        {"ACME", {"ACME.PER"}},           // payroll file missing
        {"ACME", {"ACME.ABR"}},           // employee file missing
        {"A-B", {"A-B.PER", "A-B.ABR"}},  // no valid short name
        {"ACME", {"ACME.PER", "ACME.ABR"}},  // creation cut short before the employer record
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.kennung.toStdString());
        schreiben("Lohnver.LOA", volleEinstellungen(f.kennung));
        for (const QString& d : f.dateien) schreiben(d, {});
        // Removing the DEMO files forces each case to create them again, which proves the fallback
        // ran for that case and not only once.
        QFile::remove("DEMO.PER");
        QFile::remove("DEMO.ADR");
        dlg.nachricht(Fallback1 + QString::fromLatin1(f.kennung) + Fallback2).nachricht(DemoAngelegt);
        StartdatenLaden();
        EXPECT_EQ(Dienstgeberkennung, "DEMO");
        EXPECT_TRUE(existiert("DEMO.PER"));
        EXPECT_TRUE(existiert("DEMO.ADR"));
        // Removes this case's files so they cannot satisfy the next case.
        for (const QString& d : f.dateien) QFile::remove(d);
    }
}

TEST_F(Einstellungen, SpeichernBehaeltAlleUebrigenBytes) {
    const QByteArray vorher = volleEinstellungen("ACME");
    schreiben("Lohnver.LOA", vorher);
    EinstellungenLaden();
    EXPECT_EQ(Dienstgeberkennung, "ACME");
    Dienstgeberkennung = "XY";
    LogoDrucken = false;
    EinstellungenSpeichern();

    // Only byte 0, the name bytes and byte 108 may differ, and byte 108 is the stored LogoDrucken
    // flag.
    QByteArray erwartet = vorher;
    erwartet[0] = 2;
    erwartet.replace(1, 2, "XY");  // the bytes behind the shorter name stay
    erwartet[108] = 0;
    EXPECT_EQ(lesen("Lohnver.LOA"), erwartet);
    // Saving must leave no side file with a "~" suffix.
    EXPECT_FALSE(existiert("Lohnver.LOA~"));

    EinstellungenLaden();
    EXPECT_EQ(Dienstgeberkennung, "XY");
    EXPECT_FALSE(LogoDrucken);
}

TEST_F(Einstellungen, FalscheLaengeOderUnlesbarBeendetDenStartOhneUeberschreiben) {
    schreiben("ACME.PER", {});
    schreiben("ACME.ABR", {});
    schreiben("ACME.ADR", QByteArray(4136, '\0'));
    const QByteArray gut = volleEinstellungen("ACME");
    for (int laenge : {0, 415, 417}) {
        SCOPED_TRACE(laenge);
        // Lengths of 0 and 415 keep a prefix of the valid record; 417 gives all 416 bytes plus one
        // 'x'.
        const QByteArray falsch = gut.left(std::min(laenge, 416)) + QByteArray(std::max(0, laenge - 416), 'x');
        schreiben("Lohnver.LOA", falsch);
        EXPECT_THROW(StartdatenLaden(), EAFehler);
        // A rejected file is left exactly as it was and is not replaced by defaults.
        EXPECT_EQ(lesen("Lohnver.LOA"), falsch);
    }

    schreiben("Lohnver.LOA", gut);
    // This GLOB.DAT is one byte short of 3252 bytes, so the start is refused although the settings
    // file is valid.
    const QByteArray glob(3251, '\1');
    schreiben("GLOB.DAT", glob);
    EXPECT_THROW(StartdatenLaden(), EAFehler);
    EXPECT_EQ(lesen("GLOB.DAT"), glob);

    // a folder in place of the settings file cannot be read
    QFile::remove("Lohnver.LOA");
    ASSERT_TRUE(QDir().mkdir("Lohnver.LOA"));
    try {
        StartdatenLaden();
        ADD_FAILURE() << "kein Fehler";
    } catch (const EAFehler& e) {
        EXPECT_TRUE(e.text().startsWith("I/O-Fehler "));
    }
    EXPECT_TRUE(QFileInfo(pfad("Lohnver.LOA")).isDir());

    // a huge (sparse) file is refused unread with a message naming it; a pipe without waiting
    ASSERT_TRUE(QDir().rmdir("Lohnver.LOA"));
    {
        QFile f(pfad("Lohnver.LOA"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Sets a 6 GiB length without writing data; the refusal must come from the size check
        // before any read.
        ASSERT_TRUE(f.resize(qint64(6) << 30));
    }
    try {
        StartdatenLaden();
        ADD_FAILURE() << "kein Fehler";
    } catch (const LohnFehler& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Die Datei 'Lohnver.LOA' ist zu groß (mehr als 1024 KB) und wird nicht gelesen."));
    }
    EXPECT_EQ(QFileInfo(pfad("Lohnver.LOA")).size(), qint64(6) << 30);
    ASSERT_TRUE(QFile::remove(pfad("Lohnver.LOA")));
    // Reading a FIFO with no writer would block, so this case only finishes because start-up
    // refuses a file that is not a regular file.
    ASSERT_EQ(::mkfifo("Lohnver.LOA", 0600), 0);
    EXPECT_THROW(StartdatenLaden(), EAFehler);
}

TEST_F(Einstellungen, DateinamenOhneRuecksichtAufGrossKlein) {
    schreiben("lohnver.loa", volleEinstellungen("ACME"));
    schreiben("glob.dat", QByteArray(3252, '\0'));
    schreiben("acme.per", {});
    schreiben("acme.abr", {});
    schreiben("acme.adr", QByteArray(4136, '\0'));
    StartdatenLaden();
    EXPECT_EQ(Dienstgeberkennung, "ACME");
    EinstellungenSpeichern();
    // The lower-case names are found, and saving writes to lohnver.loa instead of creating a
    // second file with a differently cased name.
    EXPECT_EQ(dateien(), QStringList({"acme.abr", "acme.adr", "acme.per", "glob.dat", "lohnver.loa"}));
}
