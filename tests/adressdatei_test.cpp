// The employer file {DG}.ADR and the location file {DG}.STO.
#include "platform/Fehler.h"
#include "store/Adressdatei.h"
#include "store/Standortdatei.h"
#include "support/Arbeitsordner.h"

#include <QDir>

namespace {

const QString NichtVerfuegbar = "Dienstgeber-Daten nicht verfügbar!";
constexpr int Marke = 100;  // a byte that tells records with one number apart

Datensatz adr(std::int16_t nr, char marke = 'a') {
    Datensatz s(DienstgeberdatensatzGroesse);
    s.setInt16(DienstgeberNummerOffset, nr);
    s.setByte(Marke, std::uint8_t(marke));
    return s;
}

Datensatz sto(std::int32_t nr, const QString& ort) {
    Datensatz s(StandortedatensatzGroesse);
    s.setInt32(StandortNrOffset, nr);
    s.setKurztext(StandortOrtOffset, StandortTextKapazitaet, ort);
    return s;
}

class AdressdateiTest : public Arbeitsordner {
protected:
    void TearDown() override {
        for (const QString& f : dateien()) EXPECT_FALSE(f.endsWith(".TMD", Qt::CaseInsensitive)) << f.toStdString();
        Arbeitsordner::TearDown();
    }
    void anlegen(const QString& name, const QList<Datensatz>& saetze) {
        QByteArray b;
        for (const Datensatz& s : saetze) b += s.bytes();
        schreiben(name, b);
    }
    // number + mark per record
    QStringList inhalt() const {
        const QByteArray b = lesen("DEMO.ADR");
        EXPECT_EQ(b.size() % DienstgeberdatensatzGroesse, 0);
        QStringList l;
        for (qsizetype i = 0; i + DienstgeberdatensatzGroesse <= b.size(); i += DienstgeberdatensatzGroesse) {
            const Datensatz s(b.mid(i, DienstgeberdatensatzGroesse));
            l << QString::number(s.int16(DienstgeberNummerOffset)) + QChar(char(s.byte(Marke)));
        }
        return l;
    }
};

} // namespace

TEST_F(AdressdateiTest, EinfuegenSortiertVorzeichenlos) {
    anlegen("DEMO.ADR", {});
    for (std::int16_t nr : {3, 1, 2, -1, 700}) AdresseEinfuegen("DEMO", adr(nr));  // no confirmation
    EXPECT_EQ(inhalt(), (QStringList{"1a", "2a", "3a", "700a", "-1a"}));

    AdresseEinfuegen("DEMO", adr(2, 'n'));  // refused silently
    dlg.nachricht("Adresse mit Nummer: 0 kann nicht angelegt werden!");
    AdresseEinfuegen("DEMO", adr(0));
    EXPECT_EQ(inhalt(), (QStringList{"1a", "2a", "3a", "700a", "-1a"}));
}

TEST_F(AdressdateiTest, ErsetzenUndVorhanden) {
    anlegen("demo.adr", {adr(1, 'a'), adr(2), adr(1, 'b')});
    AdresseErsetzen("DEMO", adr(1, 'z'));
    EXPECT_EQ(dateien(), QStringList{"demo.adr"});
    const QByteArray b = lesen("demo.adr");
    EXPECT_EQ(b.mid(Marke, 1) + b.mid(2 * DienstgeberdatensatzGroesse + Marke, 1), "az");
    for (std::int16_t nr : {1, 2, 5}) {
        bool gefunden = nr == 5;  // the result is set either way
        AdresseVorhanden("DEMO", nr, gefunden);
        EXPECT_EQ(gefunden, nr != 5) << nr;
    }
}

TEST_F(AdressdateiTest, FehlendeDateiWirdGemeldet) {
    bool gefunden = true;
    AdresseVorhanden("DEMO", 1, gefunden);
    EXPECT_TRUE(gefunden);  // left as the caller set it
    dlg.nachricht(NichtVerfuegbar).nachricht(NichtVerfuegbar);
    AdresseErsetzen("DEMO", adr(1));
    AdresseEinfuegen("DEMO", adr(1));
    ASSERT_TRUE(QDir().mkdir("DEMO.ADR"));  // a directory in its place counts as missing
    AdresseVorhanden("DEMO", 1, gefunden);
    EXPECT_TRUE(gefunden);
    dlg.nachricht(NichtVerfuegbar).nachricht(NichtVerfuegbar);
    AdresseErsetzen("DEMO", adr(1));
    AdresseEinfuegen("DEMO", adr(1));
    EXPECT_TRUE(QDir("DEMO.ADR").isEmpty());
}

TEST_F(AdressdateiTest, NameWirdAufDreizehnZeichenGekuerzt) {
    EXPECT_EQ(AdressdateiName("DEMO"), "DEMO.ADR");
    EXPECT_EQ(AdressdateiName("ABCDEFGHIJK"), "ABCDEFGHIJK.A");
}

TEST_F(AdressdateiTest, StandortLesen) {
    Datensatz s = sto(0, "vorher");
    for (bool vorher : {false, true}) {  // no file: nothing touched
        bool gefunden = vorher;
        StandortedatensatzLesen("DEMO", "STO", 4, gefunden, s);
        EXPECT_EQ(gefunden, vorher);
    }
    EXPECT_EQ(s.kurztext(StandortOrtOffset, StandortTextKapazitaet), "vorher");
    bool gefunden = false;

    anlegen("demo.sto", {sto(4, "Linz"), sto(5, "Graz"), sto(4, "Wels")});
    StandortedatensatzLesen("DEMO", "STO", 4, gefunden, s);
    EXPECT_TRUE(gefunden);
    EXPECT_EQ(s.kurztext(StandortOrtOffset, StandortTextKapazitaet), "Wels");  // the later record
    StandortedatensatzLesen("DEMO", "STO", 9, gefunden, s);
    EXPECT_FALSE(gefunden);
    EXPECT_EQ(s.kurztext(StandortOrtOffset, StandortTextKapazitaet), "Wels");

    // a partial record is none
    schreiben("demo.sto", sto(5, "Graz").bytes() + sto(4, "Linz").bytes().left(2000));
    gefunden = false;
    StandortedatensatzLesen("DEMO", "STO", 4, gefunden, s);
    EXPECT_FALSE(gefunden);
}
