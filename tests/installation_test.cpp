// The installation's settings file: the footer's web address and owner.
#include "store/Installation.h"
#include "support/Arbeitsordner.h"

using InstallationTest = Arbeitsordner;

TEST_F(InstallationTest, WerteAusDerDatei) {
    const QString web = HerstellerWebadresse, inhaber = Programminhaber;
    EXPECT_FALSE(HerstellerWebadresseVorgabe().isEmpty());
    EXPECT_FALSE(ProgramminhaberVorgabe().isEmpty());
    // a missing file keeps the values
    InstallationLaden(pfad("fehlt.ini"));
    EXPECT_EQ(HerstellerWebadresse, web);
    schreiben(QStringLiteral("i.ini"), "[Installation]\nWebadresse=https://lohn.example\nProgramminhaber=M\xc3\xbcller KG\n");
    InstallationLaden(pfad("i.ini"));
    EXPECT_EQ(HerstellerWebadresse, QStringLiteral("https://lohn.example"));
    EXPECT_EQ(Programminhaber, QString::fromUtf8("Müller KG"));
    // an empty address keeps the one there is
    schreiben(QStringLiteral("j.ini"), "[Installation]\nWebadresse=\n");
    InstallationLaden(pfad("j.ini"));
    EXPECT_EQ(HerstellerWebadresse, QStringLiteral("https://lohn.example"));
    EXPECT_EQ(Programminhaber, QString::fromUtf8("Müller KG"));
    HerstellerWebadresse = web;
    Programminhaber = inhaber;
}
