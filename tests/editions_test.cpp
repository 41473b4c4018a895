#include "editions/Ausgabeparameter.h"
#include <gtest/gtest.h>

TEST(Ausgabeparameter, RahmenwerteBeiderAusgaben) {
    EXPECT_EQ(Ausgabe2016.ABRECHNUNGSjAHRconst, 2016);
    EXPECT_EQ(Ausgabe2016.Titel, QStringLiteral("Duvizavorerovoz 2016"));
    EXPECT_EQ(Ausgabe2016.Buildnummer, 24);
    EXPECT_EQ(Ausgabe2016.Versionstext, QStringLiteral("2016.12.1"));
    EXPECT_EQ(Ausgabe2016.Programmname, QStringLiteral("ZQ2016"));

    EXPECT_EQ(Ausgabe2015.ABRECHNUNGSjAHRconst, 2015);
    EXPECT_EQ(Ausgabe2015.Titel, QStringLiteral("Divezavarivuzid 2015"));
    EXPECT_EQ(Ausgabe2015.Buildnummer, 23);
    EXPECT_EQ(Ausgabe2015.Versionstext, QStringLiteral("2015.12.2"));
    EXPECT_EQ(Ausgabe2015.Programmname, QStringLiteral("ZQ2015"));
}

TEST(Ausgabeparameter, ProgrammInstalliertSeinenSatz) {
    ParameterSetzen(Ausgabe2015);
    EXPECT_EQ(Parameter().ABRECHNUNGSjAHRconst, 2015);
    ParameterSetzen(Ausgabe2016);
    EXPECT_EQ(Parameter().ABRECHNUNGSjAHRconst, 2016);
}
