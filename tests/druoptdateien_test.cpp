// The option files of the report options window and its rules that need no window.
#include "editions/Ausgabeparameter.h"
#include "platform/Fehler.h"
#include "reports/DruckOptionen.h"
#include "support/Arbeitsordner.h"

#include <QDir>

namespace {

class DruOptDateien : public Arbeitsordner {};

TEST_F(DruOptDateien, VorgabenErgebenGenauDieDokumentiertenBytes) {
    OptionsdateiSchreiben(DruOptDateiname(QStringLiteral("FIRMA1")), DruOptVorgaben);
    EXPECT_EQ(lesen("FIRMA1DruOpt.dat"), QByteArray("3;4,5;0,42;1;4;0;2;0;0,00;0;0,00;0,00;6;0"));
    EXPECT_EQ(dateien(), QStringList{QStringLiteral("FIRMA1DruOpt.dat")});  // no temporary file left
    EXPECT_EQ(DruOptFelder.size(), 14);
    EXPECT_EQ(DGADruOptDateiname(QStringLiteral("DEMO"), QStringLiteral("2016"), QStringLiteral("3")),
              QStringLiteral("DEMO20163DGADruOpt.dat"));
}

TEST_F(DruOptDateien, LesenNimmtDreizehnOderVierzehnWerte) {
    schreiben("FIRMA1DruOpt.dat", "3;4,5;0,42;1;4;0;2;0;0,00;0;0,00;0,00;6;0");
    EXPECT_EQ(DruOptWerteLesen(QStringLiteral("FIRMA1")), DruOptVorgaben);

    // 13 values: no befreitDGA
    schreiben("FIRMA1DruOpt.dat", "2;3;0,5;7;4;1;2;3;4,00;5;6,00;7,00;8");
    QStringList w = DruOptWerteLesen(QStringLiteral("FIRMA1"));
    ASSERT_EQ(w.size(), 13);
    EXPECT_EQ(w.last(), QStringLiteral("8"));
    // a final ";" after the thirteenth value ends the file as well
    schreiben("FIRMA1DruOpt.dat", "2;3;0,5;7;4;1;2;3;4,00;5;6,00;7,00;8;");
    EXPECT_EQ(DruOptWerteLesen(QStringLiteral("FIRMA1")).size(), 13);

    // found without regard to case; code page 1252
    QDir().remove(pfad("FIRMA1DruOpt.dat"));
    schreiben("firma1druopt.DAT", "\xe4;1");
    EXPECT_EQ(DruOptWerteLesen(QStringLiteral("FIRMA1")), (QStringList{QStringLiteral("ä"), QStringLiteral("1")}));
}

TEST_F(DruOptDateien, FehlendeLeereUndUnlesbareDatei) {
    EXPECT_TRUE(DruOptWerteLesen(QStringLiteral("FIRMA1")).isEmpty());
    schreiben("FIRMA1DruOpt.dat", "");
    EXPECT_TRUE(DruOptWerteLesen(QStringLiteral("FIRMA1")).isEmpty());
    QDir().remove(pfad("FIRMA1DruOpt.dat"));
    QDir().mkdir(pfad("FIRMA1DruOpt.dat"));
    EXPECT_THROW(DruOptWerteLesen(QStringLiteral("FIRMA1")), EAFehler);
    // nor can it be written: the error, and the directory stays
    EXPECT_THROW(OptionsdateiSchreiben(QStringLiteral("FIRMA1DruOpt.dat"), DruOptVorgaben), EAFehler);
    EXPECT_TRUE(QFileInfo(pfad("FIRMA1DruOpt.dat")).isDir());
}

struct Klemmfall {
    const char* ein;
    const char* aus2016;
    const char* aus2015;
};

TEST(DruOptJahr, KlemmtVierstelligeJahreInBeidenAusgaben) {
    const Klemmfall faelle[] = {
        {"2014", "2016", "2014"}, {"2015", "2015", "2015"}, {"2013", "2016", "2015"}, {"2016", "2016", "2016"}, {"2030", "2030", "2030"},
        {"2031", "2016", "2015"}, {"16", "16", "16"},       {"0", "0", "0"},          {"1999", "2016", "2015"},
        {"20160", "2016", "2015"}, {"99999999999999999999999", "2016", "2015"},
    };
    for (const auto* p : {&Ausgabe2016, &Ausgabe2015}) {
        ParameterSetzen(*p);
        for (const auto& f : faelle)
            EXPECT_EQ(JahrKlemmen(QString::fromLatin1(f.ein)),
                      QString::fromLatin1(p == &Ausgabe2016 ? f.aus2016 : f.aus2015))
                << f.ein << " " << p->ABRECHNUNGSjAHRconst;
    }
    ParameterSetzen(Ausgabe2016);
}

TEST(DruOptBetrag, BeimVerlassenZweiDezimalen) {
    EXPECT_EQ(BetragBeimVerlassen(QStringLiteral("12,5")), QStringLiteral("12,50"));
    EXPECT_EQ(BetragBeimVerlassen(QStringLiteral("-")), QStringLiteral("0,00"));
    EXPECT_EQ(BetragBeimVerlassen(QStringLiteral(" - ")), QStringLiteral("0,00"));
    EXPECT_EQ(BetragBeimVerlassen(QStringLiteral("3-")), QStringLiteral("0,00"));
    EXPECT_EQ(BetragBeimVerlassen(QStringLiteral("-7,125")), QStringLiteral("-7,13"));
    EXPECT_EQ(BetragBeimVerlassen(QStringLiteral("0")), QStringLiteral("0,00"));
    EXPECT_THROW(BetragBeimVerlassen(QStringLiteral("1.234,5")), KonvertierungsFehler);
    // the value never changes but for the rounding to cents: no exponent form from 10^12 up,
    // no cents dropped from 10^10 up, and the text written back stays as it is
    const std::pair<const char*, const char*> gross[] = {
        {"1234567890123", "1234567890123,00"},   {"12345678901,234", "12345678901,23"},
        {"999999999999,999", "1000000000000,00"}, {"-98765432109876,5", "-98765432109876,50"},
        {"1,5E3", "1500,00"},                     {"9999999999999999,99", "9999999999999999,99"},
    };
    for (const auto& [ein, aus] : gross) {
        const QString neu = BetragBeimVerlassen(QLatin1String(ein));
        EXPECT_EQ(neu, QLatin1String(aus)) << ein;
        EXPECT_EQ(BetragBeimVerlassen(neu), neu) << ein;
    }
    // beyond what a text keeps to the cent: the conversion error, the field keeps its text
    EXPECT_THROW(BetragBeimVerlassen(QStringLiteral("10000000000000000")), KonvertierungsFehler);
    EXPECT_THROW(DezimalPruefen(QStringLiteral("4,5,1")), KonvertierungsFehler);
    EXPECT_NO_THROW(DezimalPruefen(QStringLiteral("4,5")));
}

}  // namespace
