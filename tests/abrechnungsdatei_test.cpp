// The payroll file {DG}.ABR.
#include "platform/Fehler.h"
#include "store/Abrechnungsdatei.h"
#include "support/Satzdateiordner.h"

#include <QDir>
#include <QFileInfo>
#include <functional>

namespace {

// The message every writing operation is expected to show when the payroll file cannot be opened.
const QString InBenutzung = "Datei wird von einer anderen Anwendung verwendet";
// Offset of one byte that abr fills with a letter, so records sharing a key can be told apart in
// inhalt().
constexpr int Marke = 100;  // a byte that tells records with one key apart

// personnel number, month, partial payroll; year 2016
Datensatz abr(std::int32_t pers, std::int32_t monat, std::int32_t teil = 0, char marke = 'a') {
    // The year is always 2016, so only personnel number, month and partial payroll vary between
    // records.
    Datensatz s(AbrechnungsdatensatzGroesse);
    s.setInt32(AbrechnungPersNrOffset, pers);
    s.setInt32(AbrechnungMonatOffset, monat);
    s.setInt32(AbrechnungJahrOffset, 2016);
    s.setInt32(AbrechnungTeilabrechnungOffset, teil);
    s.setByte(Marke, std::uint8_t(marke));
    return s;
}

// "pers/monat/teil" + mark
QString kurz(const Datensatz& s) {
    // abr(1, 3, 0, 'b') reads as "1/3/0b".
    return QStringLiteral("%1/%2/%3").arg(s.int32(AbrechnungPersNrOffset)).arg(s.int32(AbrechnungMonatOffset))
               .arg(s.int32(AbrechnungTeilabrechnungOffset))
           + QChar(char(s.byte(Marke)));
}

class AbrechnungsdateiTest : public Satzdateiordner {
protected:
    // The base fixture gets the file name, the record size, the temp suffix and kurz, which
    // inhalt() uses to list the file.
    AbrechnungsdateiTest() : Satzdateiordner("DEMO.ABR", AbrechnungsdatensatzGroesse, ".TMA", kurz) {}
    QString gelesen(std::int32_t pers, std::int32_t monat, std::int32_t teil, bool jede) const {
        Datensatz s;
        // Gives "-" when no record matches; jede asks for any partial payroll instead of teil.
        return AbrechnungsdatensatzLesen("DEMO", "ABR", pers, monat, 2016, teil, jede, s) ? kurz(s) : "-";
    }
};

} // namespace

TEST_F(AbrechnungsdateiTest, SpeichernMitPruefungErsetztOhneHaengtAn) {
    anlegen({abr(7, 1)});
    AbrechnungsdatensatzSchreiben("DEMO", "ABR", abr(1, 3, 0, 'a'), true);
    // With checking, a second save with the same key replaces the first in place instead of adding
    // a record.
    AbrechnungsdatensatzSchreiben("DEMO", "ABR", abr(1, 3, 0, 'b'), true);
    EXPECT_EQ(inhalt(), (QStringList{"7/1/0a", "1/3/0b"}));
    AbrechnungsdatensatzSchreiben("DEMO", "ABR", abr(7, 1, 0, 'c'), true);  // keeps its place
    EXPECT_EQ(inhalt(), (QStringList{"7/1/0c", "1/3/0b"}));

    anlegen({});
    // Without checking, a save appends even when its key is already present; reading then finds
    // the later record.
    AbrechnungsdatensatzSchreiben("DEMO", "ABR", abr(1, 3, 0, 'a'), false);
    AbrechnungsdatensatzSchreiben("DEMO", "ABR", abr(1, 3, 0, 'b'), false);
    EXPECT_EQ(inhalt(), (QStringList{"1/3/0a", "1/3/0b"}));
    EXPECT_EQ(gelesen(1, 3, 0, false), "1/3/0b");
    EXPECT_TRUE(AbrechnungVorhanden("DEMO", "ABR", 1, 3, 2016, 0));

    AbrechnungsdatensatzErsetzen("DEMO", "ABR", abr(1, 3, 0, 'z'));  // only the later one
    EXPECT_EQ(inhalt(), (QStringList{"1/3/0a", "1/3/0z"}));
}

TEST_F(AbrechnungsdateiTest, LesenNimmtDenZuletztGespeichertenTreffer) {
    // With jede set, the last record of employee 1, month 3 wins whatever its partial payroll;
    // with jede clear, the partial payroll must match.
    anlegen({abr(1, 3, 2, 'a'), abr(1, 3, 0, 'b'), abr(2, 3, 0), abr(1, 4, 0), abr(1, 3, 1, 'c')});
    const struct {
        std::int32_t pers, monat, teil;
        bool jede;
        QString erwartet;
    } faelle[] = {
        {1, 3, 0, true, "1/3/1c"},  // any partial payroll: the one saved last
        {1, 3, 2, false, "1/3/2a"},
        {1, 3, 0, false, "1/3/0b"},
        {1, 5, 0, true, "-"},
        {3, 3, 0, true, "-"},
    };
    for (const auto& f : faelle) EXPECT_EQ(gelesen(f.pers, f.monat, f.teil, f.jede), f.erwartet);
    EXPECT_FALSE(AbrechnungVorhanden("DEMO", "ABR", 1, 3, 2015, 0));
}

TEST_F(AbrechnungsdateiTest, LoeschenEinesSchluesselsUndAllerAbrechnungenEinesDienstnehmers) {
    const QList<Datensatz> satze{abr(1, 1), abr(2, 1), abr(1, 2), abr(1, 2, 1), abr(12, 1), abr(1, 2)};
    anlegen(satze);
    // With the first flag false nothing is removed: the two records with key 1/2/0 are only
    // counted, and 1/2/1 does not match.
    EXPECT_EQ(AbrechnungLoeschen("DEMO", "ABR", 1, 2, 2016, 0, false, true), 2);  // only counts
    // A message is registered before each deleting call that is expected to show one.
    dlg.nachricht("Datensatz(sätze) wurde(n) gelöscht!");
    EXPECT_EQ(AbrechnungLoeschen("DEMO", "ABR", 1, 2, 2016, 0, true, true), 2);
    EXPECT_EQ(inhalt(), (QStringList{"1/1/0a", "2/1/0a", "1/2/1a", "12/1/0a"}));
    dlg.nachricht("Keine Datensätze mit diesem Schlüssel gefunden!");
    EXPECT_EQ(AbrechnungLoeschen("DEMO", "ABR", 1, 2, 2016, 0, true, true), 0);

    anlegen(satze);
    dlg.nachricht("Abrechnungsdaten wurden gelöscht!");
    // All four records of employee 1 go while employee 12 stays, so the personnel number is
    // matched exactly.
    EXPECT_EQ(AbrechnungenLoeschen("DEMO", "ABR", 1, true, true), 4);
    EXPECT_EQ(inhalt(), (QStringList{"2/1/0a", "12/1/0a"}));
    EXPECT_EQ(AbrechnungenLoeschen("DEMO", "ABR", 1, true, true), 0);  // none: no message
    EXPECT_EQ(inhalt(), (QStringList{"2/1/0a", "12/1/0a"}));
}

// Every operation that writes the file, each run against the same blocked path below.
const std::pair<const char*, std::function<void()>> Schreibende[] = {
    {"Ersetzen", [] { AbrechnungsdatensatzErsetzen("DEMO", "ABR", abr(1, 1)); }},
    {"Anhaengen", [] { AbrechnungsdatensatzAnhaengen("DEMO", "ABR", abr(1, 1)); }},
    {"Schreiben geprueft", [] { AbrechnungsdatensatzSchreiben("DEMO", "ABR", abr(1, 1), true); }},
    {"Schreiben", [] { AbrechnungsdatensatzSchreiben("DEMO", "ABR", abr(1, 1), false); }},
    {"Loeschen", [] { AbrechnungLoeschen("DEMO", "ABR", 1, 1, 2016, 0, true, true); }},
    {"alle Loeschen", [] { AbrechnungenLoeschen("DEMO", "ABR", 1, true, true); }},
};
const std::pair<const char*, std::function<void()>> Lesende[] = {
    {"Vorhanden", [] { AbrechnungVorhanden("DEMO", "ABR", 1, 1, 2016, 0); }},
    {"Lesen", [] { Datensatz s; AbrechnungsdatensatzLesen("DEMO", "ABR", 1, 1, 2016, 0, true, s); }},
};

TEST_F(AbrechnungsdateiTest, BelegteDateiWirdGemeldetUndNichtVeraendert) {
    // A folder with the file's name keeps it from being opened as a file.
    ASSERT_TRUE(QDir().mkdir("DEMO.ABR"));
    for (const auto& [name, op] : Schreibende) {
        dlg.nachricht(InBenutzung);
        op();
        // Each writer shows the in-use message and returns, leaving no expected message unshown.
        EXPECT_EQ(dlg.offen(), 0u) << name;
    }
    // Readers raise DateiNichtOffen instead of showing a message.
    for (const auto& [name, op] : Lesende) EXPECT_EQ(eaCode(op), EAFehler::DateiNichtOffen) << name;
    EXPECT_TRUE(QFileInfo("DEMO.ABR").isDir());
    EXPECT_TRUE(QDir("DEMO.ABR").isEmpty());
}

// An append cut off (a kill, a power loss) leaves part of a record behind: the whole records
// stay readable and writable, and the next write cuts the partial one off.
TEST_F(AbrechnungsdateiTest, AbgebrochenesAnhaengenSperrtDenDienstgeberNichtAus) {
    // Two whole records followed by the first 100 bytes of a third.
    const QByteArray kaputt = abr(1, 1).bytes() + abr(2, 1, 0, 'b').bytes() + abr(3, 1).bytes().left(100);
    const struct {
        const char* name;
        std::function<void()> op;
        QStringList danach;
    } faelle[] = {
        {"Ersetzen", [] { AbrechnungsdatensatzErsetzen("DEMO", "ABR", abr(1, 1, 0, 'x')); }, {"1/1/0x", "2/1/0b"}},
        {"Anhaengen", [] { AbrechnungsdatensatzAnhaengen("DEMO", "ABR", abr(3, 1, 0, 'x')); },
         {"1/1/0a", "2/1/0b", "3/1/0x"}},
        {"Schreiben geprueft", [] { AbrechnungsdatensatzSchreiben("DEMO", "ABR", abr(2, 1, 0, 'x'), true); },
         {"1/1/0a", "2/1/0x"}},
        {"Schreiben neu", [] { AbrechnungsdatensatzSchreiben("DEMO", "ABR", abr(4, 1, 0, 'x'), true); },
         {"1/1/0a", "2/1/0b", "4/1/0x"}},
        {"Loeschen", [] { AbrechnungLoeschen("DEMO", "ABR", 1, 1, 2016, 0, true, false); }, {"2/1/0b"}},
        {"alle Loeschen", [] { AbrechnungenLoeschen("DEMO", "ABR", 2, true, false); }, {"1/1/0a"}},
    };
    for (const auto& f : faelle) {
        // Each case starts again from the damaged file.
        schreiben("DEMO.ABR", kaputt);
        EXPECT_EQ(gelesen(2, 1, 0, false), "2/1/0b") << f.name;
        EXPECT_EQ(gelesen(3, 1, 0, true), "-") << f.name;  // the partial record is none
        EXPECT_EQ(lesen("DEMO.ABR"), kaputt) << f.name;     // readers change nothing
        EXPECT_EQ(eaCode(f.op), 0) << f.name;
        // After the write only whole records remain, with an appended record placed after them.
        EXPECT_EQ(inhalt(), f.danach) << f.name;
    }
}
