// The employer record: layout at the documented offsets, the first record numbered 1, and the
// guarded save that keeps every byte it does not change.
#include "platform/Fehler.h"
#include "store/Dienstgeberdatensatz.h"
#include "store/Globale.h"
#include "store/Sperrdatei.h"
#include "support/Arbeitsordner.h"

#include <QDir>
#include <QFileInfo>
#include <functional>

namespace {

using Satz = Dienstgeberdatensatz;

class Arbeitgeberdatei : public Arbeitsordner {
protected:
    void SetUp() override {
        Arbeitsordner::SetUp();
        Dienstgeberkennung = QStringLiteral("ACME");
    }
    // a record whose every byte is set, with sound length bytes, numbered nummer
    static Satz vollerSatz(std::int16_t nummer, char fuell) {
        Satz s;
        for (int i = 0; i < Satz::Groesse; ++i)
            s.bytes()[i] = char(fuell + i % 7);
        for (int off : {Satz::OffName, Satz::OffStrasse, Satz::OffLand, Satz::OffOrt, Satz::OffTelefon1,
                        Satz::OffTelefon2, Satz::OffTelefon3, Satz::OffFax1, Satz::OffFax2,
                        Satz::OffVersTraegerCode, Satz::OffBank, Satz::OffBlz, Satz::OffBankKonto,
                        Satz::OffNotiz, Satz::OffAnrede})
            s.bytes()[off] = char(5);
        s.setNummer(nummer);
        return s;
    }
};

}  // namespace

TEST(Dienstgeberdatensatz, FelderAnDenVereinbartenStellen) {
    struct Feld {
        int off;
        std::function<void(Satz&, const QString&)> setzen;
        std::function<QString(const Satz&)> lesen;
    };
    const QList<Feld> felder = {
        {4, &Satz::setAnrede, &Satz::Anrede},          {166, &Satz::setName, &Satz::Name},
        {409, &Satz::setStrasse, &Satz::Strasse},      {490, &Satz::setLand, &Satz::Land},
        {576, &Satz::setOrt, &Satz::Ort},              {657, &Satz::setTelefon1, &Satz::Telefon1},
        {738, &Satz::setTelefon2, &Satz::Telefon2},    {819, &Satz::setTelefon3, &Satz::Telefon3},
        {1062, &Satz::setFax1, &Satz::Fax1},           {1143, &Satz::setFax2, &Satz::Fax2},
        {1224, &Satz::setVersTraegerCode, &Satz::VersTraegerCode},
        {1872, &Satz::setBank, &Satz::Bank},           {1953, &Satz::setBlz, &Satz::Blz},
        {2034, &Satz::setBankKonto, &Satz::BankKonto}, {3087, &Satz::setNotiz, &Satz::Notiz},
    };
    for (const Feld& f : felder) {
        Satz s;
        f.setzen(s, QStringLiteral("Wörth"));
        QByteArray erwartet(Satz::Groesse, '\0');
        erwartet.replace(f.off, 6, QByteArray("\x05W\xF6rth", 6));
        EXPECT_EQ(s.bytes(), erwartet) << f.off;
        EXPECT_EQ(f.lesen(s), QStringLiteral("Wörth"));
    }
    Satz s;
    s.setPlz(1010);
    s.setNummer(1);
    EXPECT_EQ(s.bytes().mid(572, 4), QByteArray("\xF2\x03\x00\x00", 4));
    EXPECT_EQ(s.bytes().mid(3574, 2), QByteArray("\x01\x00", 2));
    EXPECT_EQ(s.bytes().size(), 4136);
    // texts hold 80 characters, the salutation 161
    s.setName(QString(100, 'n'));
    EXPECT_EQ(s.Name().size(), 80);
    s.setAnrede(QString(200, 'a'));
    EXPECT_EQ(s.Anrede().size(), 161);
    EXPECT_EQ(quint8(s.bytes().at(4)), 161);
    EXPECT_EQ(s.Name(), QString(80, 'n'));  // the salutation ends before the name
}

TEST(Dienstgeberdatensatz, Vorgabesatz) {
    const Satz s = DienstgeberSatzLeeren();
    EXPECT_EQ(s.bytes(), QByteArray(4136, '\0'));
    const DienstgeberTexte t = DienstgeberTexteAus(s);
    EXPECT_EQ(t.Plz, QStringLiteral("0"));
    EXPECT_TRUE(t.Name.isEmpty() && t.Anrede.isEmpty() && t.VersTraegerCode.isEmpty());
}

TEST_F(Arbeitgeberdatei, DerErsteSatzMitNummerEinsZaehlt) {
    Satz a = vollerSatz(1, 'a');
    a.setName(QStringLiteral("Erster"));
    a.setPlz(1010);
    a.setNotiz(QStringLiteral("07"));
    a.setBank(QStringLiteral("0123456"));
    Satz b = vollerSatz(1, 'b');
    b.setName(QStringLiteral("Zweiter"));
    schreiben("acme.adr", vollerSatz(0, 'z').bytes() + a.bytes() + b.bytes());
    DienstgeberdatenLaden();
    EXPECT_EQ(Dienstgeberangaben.Name, QStringLiteral("Erster"));
    EXPECT_EQ(Dienstgeberangaben.Plz, QStringLiteral("1010"));
    EXPECT_EQ(Dienstgeberangaben.Notiz, QStringLiteral("07"));
    EXPECT_EQ(Dienstgeberangaben.Bank, QStringLiteral("0123456"));

    // no record numbered 1: the default texts
    schreiben("acme.adr", vollerSatz(0, 'z').bytes() + vollerSatz(2, 'y').bytes());
    DienstgeberdatenLaden();
    EXPECT_EQ(Dienstgeberangaben.Name, QString());
    EXPECT_EQ(Dienstgeberangaben.Plz, QStringLiteral("0"));
}

TEST_F(Arbeitgeberdatei, StreubytesHinterDemDienstgebersatzKostenNichts) {
    Satz a = vollerSatz(1, 'a');
    a.setName(QStringLiteral("Acme GmbH"));
    for (const QByteArray& dahinter : {QByteArray("Rest"), vollerSatz(2, 'y').bytes().left(4000)}) {
        schreiben("acme.adr", vollerSatz(0, 'z').bytes() + a.bytes() + dahinter);
        Dienstgeberangaben.Name = QStringLiteral("Vorheriger");
        DienstgeberdatenLaden();
        EXPECT_EQ(Dienstgeberangaben.Name, QStringLiteral("Acme GmbH"));
    }
}

TEST_F(Arbeitgeberdatei, FehlendeDateiLaedtNichtsVomVorigenDienstgeber) {
    Dienstgeberangaben.Name = QStringLiteral("Vorheriger");
    EXPECT_THROW(DienstgeberdatenLaden(), EAFehler);
    EXPECT_EQ(Dienstgeberangaben.Name, QString());
    EXPECT_EQ(Dienstgeberangaben.Plz, QStringLiteral("0"));
}

TEST_F(Arbeitgeberdatei, ErsteSpeicherungFuegtAnZweiteErsetzt) {
    schreiben("ACME.ADR", Satz().bytes());
    Satz s;
    s.setName(QStringLiteral("Acme GmbH"));
    s.setPlz(1010);
    EXPECT_TRUE(DienstgeberSpeichern(s));
    QByteArray datei = lesen("ACME.ADR");
    ASSERT_EQ(datei.size(), 2 * 4136);
    EXPECT_EQ(datei.left(4136), QByteArray(4136, '\0'));
    EXPECT_EQ(datei.mid(4136 + 3574, 2), QByteArray("\x01\x00", 2));
    EXPECT_EQ(datei.mid(4136 + 572, 4), QByteArray("\xF2\x03\x00\x00", 4));
    EXPECT_EQ(Dienstgeberangaben.Name, QStringLiteral("Acme GmbH"));
    EXPECT_FALSE(existiert("ACME.SAD"));

    s.setName(QStringLiteral("Acme AG"));
    EXPECT_TRUE(DienstgeberSpeichern(s));
    datei = lesen("ACME.ADR");
    ASSERT_EQ(datei.size(), 2 * 4136);
    EXPECT_EQ(Dienstgeberangaben.Name, QStringLiteral("Acme AG"));
}

TEST_F(Arbeitgeberdatei, GelesenUndGespeichertBleibtJedesAndereByte) {
    const QByteArray vorher = vollerSatz(0, 'z').bytes() + vollerSatz(1, 'a').bytes() + vollerSatz(7, 'q').bytes();
    schreiben("ACME.ADR", vorher);
    Satz s;
    ASSERT_TRUE(DienstgeberSatzLesen(QStringLiteral("ACME"), s));
    EXPECT_TRUE(DienstgeberSpeichern(s));
    EXPECT_EQ(lesen("ACME.ADR"), vorher);

    s.setOrt(QStringLiteral("Wien"));
    EXPECT_TRUE(DienstgeberSpeichern(s));
    const QByteArray nachher = lesen("ACME.ADR");
    ASSERT_EQ(nachher.size(), vorher.size());
    for (int i = 0; i < vorher.size(); ++i) {
        const int imSatz = i - 4136;
        if (imSatz >= 576 && imSatz < 576 + 5)
            continue;
        ASSERT_EQ(nachher.at(i), vorher.at(i)) << "Byte " << i;
    }
    EXPECT_EQ(nachher.mid(4136 + 576, 5), QByteArray("\x04Wien"));
}

TEST_F(Arbeitgeberdatei, VorhandeneSperreVerweigertDasSpeichern) {
    schreiben("ACME.ADR", Satz().bytes());
    schreiben("acme.sad", "fremd");
    dlg.nachricht(SperrMeldung());
    Satz s;
    s.setName(QStringLiteral("Neu"));
    EXPECT_FALSE(DienstgeberSpeichern(s));
    EXPECT_EQ(lesen("ACME.ADR"), Satz().bytes());
    EXPECT_EQ(lesen("acme.sad"), QByteArray("fremd"));
}

TEST_F(Arbeitgeberdatei, NichtVerfuegbareDateiWirdNichtAngelegtUndNichtUeberschrieben) {
    const QString meldung = QStringLiteral("Dienstgeber-Daten nicht verfügbar!");
    dlg.nachricht(meldung);
    EXPECT_FALSE(DienstgeberSpeichern(Satz()));
    EXPECT_FALSE(existiert("ACME.ADR"));
    EXPECT_FALSE(existiert("ACME.SAD"));

    QDir().mkdir(pfad("ACME.ADR"));
    dlg.nachricht(meldung);
    EXPECT_FALSE(DienstgeberSpeichern(Satz()));
    EXPECT_TRUE(QFileInfo(pfad("ACME.ADR")).isDir());
    EXPECT_FALSE(existiert("ACME.SAD"));
}
