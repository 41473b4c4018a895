// The record-file layer: name lookup, in-use test, atomic rewrite, record files.
#include "platform/Fehler.h"
#include "store/Satzdatei.h"
#include "support/Satzdateiordner.h"

#include <QDir>
#include <QFileInfo>
#include <functional>

namespace {

class SatzdateiTest : public Arbeitsordner {};

Datensatz satz(char c, int groesse = 4) { return Datensatz(QByteArray(groesse, c)); }

} // namespace

TEST_F(SatzdateiTest, NamenWerdenOhneRuecksichtAufGrossKleinschreibungGefunden) {
    schreiben("demo.per", "x");
    EXPECT_EQ(DateinameAufloesen("DEMO.PER"), "demo.per");
    EXPECT_EQ(DateinameAufloesen("demo.per"), "demo.per");
    EXPECT_EQ(DateinameAufloesen("Neu.ABR"), "Neu.ABR");  // missing: the spelling given
    EXPECT_EQ(DateinameAufloesen("./DEMO.PER"), "./DEMO.PER");  // a path is taken as it is
    EXPECT_EQ(DateinameAufloesen(QString("DEMO\n.PER")), QString("DEMO\n.PER"));
    EXPECT_TRUE(DateiExistiert("Demo.Per"));
    EXPECT_EQ(DateiLesen("DEMO.PER"), "x");
    EXPECT_TRUE(DateiLoeschen("DEMO.PER"));
    EXPECT_FALSE(existiert("demo.per"));
    EXPECT_FALSE(DateiLoeschen("DEMO.PER"));
}

TEST_F(SatzdateiTest, ZugreifbarNurFuerVorhandeneDateiUndOhneSieZuAendern) {
    schreiben("da.per", "inhalt");
    ASSERT_TRUE(QDir().mkdir("ordner.per"));
    const struct {
        const char* name;
        bool erwartet;
    } faelle[] = {{"", false}, {"fehlt.per", false}, {"ordner.per", false}, {"DA.PER", true}};
    for (const auto& f : faelle) EXPECT_EQ(DateiZugreifbar(f.name), f.erwartet) << f.name;
    EXPECT_FALSE(existiert("fehlt.per"));
    EXPECT_EQ(lesen("da.per"), "inhalt");
}

TEST_F(SatzdateiTest, AtomaresSchreibenErsetztDieDateiUndLaesstKeineTempdatei) {
    schreiben("demo.adr", "alt");
    schreiben("demo.tmd", "Rest eines abgebrochenen Befehls");
    DateiAtomarSchreiben("DEMO.ADR", "neu", "DEMO.TMD");
    EXPECT_EQ(lesen("demo.adr"), "neu");
    EXPECT_EQ(dateien(), QStringList{"demo.adr"});
    DateiAtomarSchreiben("Neu.dat", "frisch");
    EXPECT_EQ(dateien(), (QStringList{"Neu.dat", "demo.adr"}));
}

TEST_F(SatzdateiTest, FehlgeschlagenesSchreibenLaesstDieAlteDatei) {
    // the target is a directory: the rename fails, the temporary file goes
    ASSERT_TRUE(QDir().mkdir("ziel.per"));
    EXPECT_NE(eaCode([] { DateiAtomarSchreiben("ziel.per", "x", "ziel.tmp"); }), 0);
    EXPECT_EQ(dateien(), QStringList{"ziel.per"});
    // the temporary name is taken by a directory: nothing is written
    schreiben("demo.per", "alt");
    ASSERT_TRUE(QDir().mkdir("demo.tmp"));
    EXPECT_NE(eaCode([] { DateiAtomarSchreiben("demo.per", "neu", "DEMO.TMP"); }), 0);
    EXPECT_EQ(lesen("demo.per"), "alt");
    EXPECT_TRUE(QFileInfo("demo.tmp").isDir());
}

TEST_F(SatzdateiTest, SatzdateiLiestSchreibtUndHaengtAn) {
    const Satzdatei d("Demo.DAT", 4);
    EXPECT_EQ(eaCode([&] { d.lesen(); }), EAFehler::DateiNichtGefunden);
    d.anhaengen(satz('a'));  // creates the file
    d.anhaengen(satz('b'));
    EXPECT_EQ(lesen("Demo.DAT"), "aaaabbbb");
    d.schreiben({satz('c'), satz('a')}, "Demo.TMP");
    const QList<Datensatz> s = d.lesen();
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(s[0].bytes(), "cccc");
    EXPECT_EQ(s[1].bytes(), "aaaa");
    EXPECT_EQ(dateien(), QStringList{"Demo.DAT"});
}

TEST_F(SatzdateiTest, UnvollstaendigerLetzterSatzWirdGemeldetUndNichtVerlaengert) {
    schreiben("demo.dat", "aaaab");
    const Satzdatei d("demo.dat", 4);
    EXPECT_EQ(eaCode([&] { d.lesen(); }), EAFehler::LesenHinterDateiende);
    EXPECT_EQ(eaCode([&] { d.anhaengen(satz('c')); }), EAFehler::LesenHinterDateiende);
    EXPECT_EQ(eaCode([&] { Satzdurchgang("demo.dat", 4); }), EAFehler::LesenHinterDateiende);
    EXPECT_EQ(lesen("demo.dat"), "aaaab");
}

TEST_F(SatzdateiTest, DurchgangSchreibtAusStueckenDerAltenDatei) {
    schreiben("demo.dat", "aaaabbbbccccdddd");
    {
        const Satzdurchgang d("DEMO.DAT", 4);
        EXPECT_EQ(d.anzahl(), 4);
        QByteArray gesehen;
        d.durchlaufen([&](const char* p, std::int64_t i) { gesehen += QByteArray(p, 1) + QByteArray::number(i); });
        EXPECT_EQ(gesehen, "a0b1c2d3");
        using S = Satzdurchgang::Stueck;
        d.umschreiben({S::alt(3, 4), S::neuer("xxxx"), S::alt(0, 2)}, "demo.tmp");
    }
    EXPECT_EQ(lesen("demo.dat"), "ddddxxxxaaaabbbb");
    EXPECT_EQ(dateien(), QStringList{"demo.dat"});
}
