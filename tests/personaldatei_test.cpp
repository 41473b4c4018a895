// The employee file {DG}.PER.
#include "platform/Fehler.h"
#include "store/Globale.h"
#include "store/Personaldatei.h"
#include "support/Satzdateiordner.h"

#include <QDir>
#include <QFileInfo>
#include <functional>

namespace {

// The messages the dialog script expects, in the wording the file functions show.
const QString InBenutzung = "Datei wird von einer anderen Anwendung verwendet";
const QString Hinzugefuegt = "Datensatz wurde hinzugefügt!";
const QString SchluesselNull = "Schlüssel mit Wert: 0 kann nicht angelegt werden! Drücken Sie bitte den Button "
                               "[ Neu ] bevor Sie Daten eines neuen Dienstnehmers eingeben.";
const QString KeinDienstnehmer = "Kein Dienstnehmer mit dieser PersonalNr vorhanden!";
const QString Geloescht = "Dienstnehmer wurde gelöscht!";
// Byte offset of the mark that tells records with the same key apart.
constexpr int Marke = 100;  // a byte that tells records with one key apart

// Builds a record of full size with the key at PersonalNrOffset, the mark byte and the worker
// flag.
Datensatz per(std::int32_t nr, char marke = 'a', bool arbeiter = false) {
    Datensatz s(PersonaldatensatzGroesse);
    s.setInt32(PersonalNrOffset, nr);
    s.setByte(Marke, std::uint8_t(marke));
    s.setBoolean(ArbeiterKennzeichenOffset, arbeiter);
    return s;
}

// key + mark, as the file is shown per record, e.g. {"2a", "5a"}
QString kurz(const Datensatz& s) { return QString::number(s.int32(0)) + QChar(char(s.byte(Marke))); }

class PersonaldateiTest : public Satzdateiordner {
protected:
    // Record file DEMO.PER with its record size, the suffix of the temporary file and kurz for
    // showing the contents.
    PersonaldateiTest() : Satzdateiordner("DEMO.PER", PersonaldatensatzGroesse, ".TMP", kurz) {}
};

} // namespace

TEST_F(PersonaldateiTest, EinfuegenHaeltDieSchluesselAufsteigend) {
    anlegen({});
    for (int k : {5, 2, 9, 7}) {
        dlg.nachricht(Hinzugefuegt);
        // With the last argument true, each insert shows the confirmation queued just before it.
        PersonaldatensatzEinfuegen("DEMO", "PER", per(k), true);
    }
    EXPECT_EQ(inhalt(), (QStringList{"2a", "5a", "7a", "9a"}));
    PersonaldatensatzEinfuegen("DEMO", "PER", per(-3), false);  // no confirmation asked
    EXPECT_EQ(inhalt(), (QStringList{"-3a", "2a", "5a", "7a", "9a"}));
}

// The file is not sorted, and insertion does not sort it. Key 3 goes right after 1, the last
// smaller key in file order, and so ends up before 8.
TEST_F(PersonaldateiTest, EinfuegenHinterDemLetztenKleinerenInDateireihenfolge) {
    anlegen({per(5), per(1), per(8)});
    PersonaldatensatzEinfuegen("DEMO", "PER", per(3, 'n'), false);
    EXPECT_EQ(inhalt(), (QStringList{"5a", "1a", "3n", "8a"}));
}

TEST_F(PersonaldateiTest, EinfuegenVerweigert) {
    const struct {
        const char* was;
        std::int32_t nr;
        bool geprueft;    // through PersonaldatensatzSchreiben with the check flag
        QString meldung;  // empty: refused silently
    } faelle[] = {
        {"vorhandener Schluessel", 5, false, {}},
        {"Schluessel 0", 0, false, SchluesselNull},
        {"Schluessel 0 geprueft", 0, true, SchluesselNull},
    };
    anlegen({per(2), per(5)});
    // The raw bytes are compared, so any write at all would show. dlg.offen() of 0 proves the
    // queued message was really shown.
    const QByteArray vorher = lesen("DEMO.PER");
    for (const auto& f : faelle) {
        if (!f.meldung.isEmpty()) dlg.nachricht(f.meldung);
        const bool geschrieben = f.geprueft ? PersonaldatensatzSchreiben("DEMO", "PER", per(f.nr, 'n'), true)
                                            : PersonaldatensatzEinfuegen("DEMO", "PER", per(f.nr, 'n'), true);
        EXPECT_FALSE(geschrieben) << f.was;
        EXPECT_EQ(dlg.offen(), 0u) << f.was;
        EXPECT_EQ(lesen("DEMO.PER"), vorher) << f.was;
    }
}

TEST_F(PersonaldateiTest, ErsetzenAendertNurDenLetztenSatzDesSchluessels) {
    // Key 1 appears twice, and only its later record, 1b, is replaced.
    anlegen({per(1, 'a'), per(4), per(1, 'b'), per(7)});
    PersonaldatensatzErsetzen("DEMO", "PER", per(1, 'z'));
    EXPECT_EQ(inhalt(), (QStringList{"1a", "4a", "1z", "7a"}));
    PersonaldatensatzErsetzen("DEMO", "PER", per(3, 'z'));  // no such key: nothing changes
    EXPECT_EQ(inhalt(), (QStringList{"1a", "4a", "1z", "7a"}));
}

TEST_F(PersonaldateiTest, SchreibenMitUndOhnePruefung) {
    const struct {
        bool pruefen;
        std::int32_t nr;
        bool bestaetigt;
        QStringList danach;
    } faelle[] = {
        {true, 3, false, {"3z", "6a"}},         // replaced in place
        {true, 4, true, {"3a", "4z", "6a"}},    // inserted with the confirmation
        {false, 3, false, {"3a", "6a"}},        // existing key: refused silently
        {false, 9, true, {"3a", "6a", "9z"}},
    };
    for (const auto& f : faelle) {
        // Each case starts from a fresh file holding 3 and 6. With the check, an existing key is
        // replaced in place. Without it, an existing key is refused silently. A new key is
        // inserted with the confirmation either way.
        anlegen({per(3), per(6)});
        if (f.bestaetigt) dlg.nachricht(Hinzugefuegt);
        const bool geschrieben = PersonaldatensatzSchreiben("DEMO", "PER", per(f.nr, 'z'), f.pruefen);
        EXPECT_EQ(inhalt(), f.danach) << f.pruefen << " " << f.nr;
        // So writing fails only for an existing key without the check.
        EXPECT_EQ(geschrieben, f.pruefen || f.bestaetigt) << f.pruefen << " " << f.nr;
    }
}

TEST_F(PersonaldateiTest, NaechstePersonalNr) {
    const struct {
        QList<std::int32_t> schluessel;
        std::int32_t erwartet;
    } faelle[] = {{{}, 1}, {{1, 2, 10}, 11}, {{-5, -2}, 1}, {{10, 3}, 11}};
    for (const auto& f : faelle) {
        QList<Datensatz> s;
        for (auto k : f.schluessel) s << per(k);
        anlegen(s);
        std::int32_t nr = 77;
        NaechstePersonalNr("DEMO", "PER", nr);
        EXPECT_EQ(nr, f.erwartet);
    }
}

TEST_F(PersonaldateiTest, LoeschenEntferntJedenSatzDesSchluessels) {
    anlegen({per(3, 'a'), per(5), per(3, 'b'), per(8)});
    // With the fourth argument false, the matching records are only counted and the file stays as
    // it is.
    EXPECT_EQ(DienstnehmerLoeschen("DEMO", "PER", 3, false, true), 2);  // only counts
    EXPECT_EQ(inhalt(), (QStringList{"3a", "5a", "3b", "8a"}));

    dlg.nachricht(Geloescht);
    EXPECT_EQ(DienstnehmerLoeschen("DEMO", "PER", 3, true, true), 2);
    EXPECT_EQ(inhalt(), (QStringList{"5a", "8a"}));

    dlg.nachricht(KeinDienstnehmer);
    EXPECT_EQ(DienstnehmerLoeschen("DEMO", "PER", 3, true, true), 0);
    EXPECT_EQ(inhalt(), (QStringList{"5a", "8a"}));

    // With the last argument false, no message is shown, so none is queued.
    EXPECT_EQ(DienstnehmerLoeschen("DEMO", "PER", 8, true, false), 1);  // no report asked
    EXPECT_EQ(inhalt(), (QStringList{"5a"}));
}

TEST_F(PersonaldateiTest, LesenUndAbfragenNehmenDenLetztenSatz) {
    anlegen({per(4, 'a', false), per(6, 'a', true), per(4, 'b', true)});
    // IstArbeiter takes only a number, so the employer code must point it at DEMO.PER.
    Dienstgeberkennung = "DEMO";
    Datensatz s = per(99, 'x');
    EXPECT_TRUE(PersonaldatensatzLesen("DEMO", "PER", 4, s));
    // Key 4 appears twice, and reading returns the later record, 4b.
    EXPECT_EQ(kurz(s), "4b");
    EXPECT_FALSE(PersonaldatensatzLesen("DEMO", "PER", 9, s));
    EXPECT_EQ(kurz(s), "4b");  // unchanged
    for (std::int32_t nr : {4, 6, 9}) {
        EXPECT_EQ(PersonalNrVorhanden("DEMO", "PER", nr), nr != 9);
        EXPECT_EQ(DienstnehmerVorhanden("DEMO", "PER", nr), nr != 9);
        EXPECT_EQ(IstArbeiter(nr), nr != 9) << nr;  // 4: the later record has the flag
    }
}

TEST_F(PersonaldateiTest, DateiInAndererSchreibweise) {
    // The file exists only in lower case. Writing keeps that single file, and reading finds it
    // whatever case the code and suffix have.
    anlegen({per(1)}, "demo.per");
    dlg.nachricht(Hinzugefuegt);
    PersonaldatensatzSchreiben("DEMO", "PER", per(2), true);
    EXPECT_EQ(dateien(), QStringList{"demo.per"});
    EXPECT_EQ(inhalt("demo.per"), (QStringList{"1a", "2a"}));
    Datensatz s;
    EXPECT_TRUE(PersonaldatensatzLesen("Demo", "per", 2, s));
}

// the operations that run the in-use test and report it, and the plain readers
const std::pair<const char*, std::function<void()>> Schreibende[] = {
    {"Ersetzen", [] { EXPECT_FALSE(PersonaldatensatzErsetzen("DEMO", "PER", per(1, 'z'))); }},
    {"Einfuegen", [] { EXPECT_FALSE(PersonaldatensatzEinfuegen("DEMO", "PER", per(0), true)); }},
    {"Schreiben geprueft", [] { EXPECT_FALSE(PersonaldatensatzSchreiben("DEMO", "PER", per(2), true)); }},
    {"Schreiben", [] { EXPECT_FALSE(PersonaldatensatzSchreiben("DEMO", "PER", per(2), false)); }},
    {"Loeschen", [] { EXPECT_EQ(DienstnehmerLoeschen("DEMO", "PER", 1, true, true), 0); }},
    {"NaechstePersonalNr", [] { std::int32_t n = 77; NaechstePersonalNr("DEMO", "PER", n); EXPECT_EQ(n, 77); }},
    {"Vorhanden", [] { EXPECT_FALSE(DienstnehmerVorhanden("DEMO", "PER", 1)); }},
};
// These show no message and report their failure only through the error code that eaCode picks up.
const std::pair<const char*, std::function<void()>> Lesende[] = {
    {"PersonalNrVorhanden", [] { PersonalNrVorhanden("DEMO", "PER", 1); }},
    {"Lesen", [] { Datensatz s; PersonaldatensatzLesen("DEMO", "PER", 1, s); }},
    {"IstArbeiter", [] { IstArbeiter(1); }},
};

TEST_F(PersonaldateiTest, BelegteDateiWirdGemeldetUndNichtVeraendert) {
    ASSERT_TRUE(QDir().mkdir("DEMO.PER"));  // a directory can never be opened for writing
    Dienstgeberkennung = "DEMO";
    for (const auto& [name, op] : Schreibende) {
        dlg.nachricht(InBenutzung);
        op();
        EXPECT_EQ(dlg.offen(), 0u) << name;
    }
    for (const auto& [name, op] : Lesende) EXPECT_EQ(eaCode(op), EAFehler::DateiNichtOffen) << name;
    EXPECT_TRUE(QFileInfo("DEMO.PER").isDir());
    EXPECT_TRUE(QDir("DEMO.PER").isEmpty());
}

// A partial record at the end (an append of another program cut off or under way): the whole
// records stay readable and writable, and the next rewrite drops the partial one.
TEST_F(PersonaldateiTest, UnvollstaendigerLetzterSatzSperrtNichtAus) {
    // Two whole records followed by six stray bytes.
    const QByteArray kaputt = per(1).bytes() + per(3).bytes() + "kaputt";
    Dienstgeberkennung = "DEMO";
    const struct {
        const char* name;
        std::function<void()> op;
        QStringList danach;
    } faelle[] = {
        {"Ersetzen", [] { EXPECT_TRUE(PersonaldatensatzErsetzen("DEMO", "PER", per(3, 'x'))); }, {"1a", "3x"}},
        {"Einfuegen", [] { EXPECT_TRUE(PersonaldatensatzEinfuegen("DEMO", "PER", per(2, 'x'), false)); },
         {"1a", "2x", "3a"}},
        {"Loeschen", [] { EXPECT_EQ(DienstnehmerLoeschen("DEMO", "PER", 1, true, false), 1); }, {"3a"}},
    };
    // Each case starts from the same damaged bytes. Reading and NaechstePersonalNr leave them
    // unchanged; the largest whole key is 3, so n is 4. Then the operation succeeds with error
    // code 0, and the rewritten file holds only whole records.
    for (const auto& f : faelle) {
        schreiben("DEMO.PER", kaputt);
        Datensatz s;
        EXPECT_TRUE(PersonaldatensatzLesen("DEMO", "PER", 3, s)) << f.name;
        std::int32_t n = 0;
        NaechstePersonalNr("DEMO", "PER", n);
        EXPECT_EQ(n, 4) << f.name;
        EXPECT_EQ(lesen("DEMO.PER"), kaputt) << f.name;
        EXPECT_EQ(eaCode(f.op), 0) << f.name;
        EXPECT_EQ(inhalt(), f.danach) << f.name;
    }
}
