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

// The sets are filled by position: each switch by name against its documented two values.
TEST(Ausgabeparameter, SchalterBeiderAusgaben) {
    struct Schalter {
        const char* name;
        bool Ausgabeparameter::*feld;
        bool in2016, in2015;
    };
    const Schalter schalter[] = {
        {"Lehrlingsgruppen", &Ausgabeparameter::Lehrlingsgruppen, true, false},
        {"JahressechstelManuell", &Ausgabeparameter::JahressechstelManuell, true, false},
        {"ECardImSVGesamt", &Ausgabeparameter::ECardImSVGesamt, false, true},
        {"AMPFGSonderzahlungAnteilig", &Ausgabeparameter::AMPFGSonderzahlungAnteilig, true, false},
        {"SZFreibetragMitSechstelgrenze", &Ausgabeparameter::SZFreibetragMitSechstelgrenze, true, false},
        {"DienstnehmerNotizen", &Ausgabeparameter::DienstnehmerNotizen, true, false},
        {"BeitragsgruppeBreiteAnpassen", &Ausgabeparameter::BeitragsgruppeBreiteAnpassen, true, false},
        {"LandarbeiterFreibetrag", &Ausgabeparameter::LandarbeiterFreibetrag, false, true},
        {"AktuellerMonatSpaeteresJahr", &Ausgabeparameter::AktuellerMonatSpaeteresJahr, false, true},
        {"UrlaubAliquotGanzeTage", &Ausgabeparameter::UrlaubAliquotGanzeTage, false, true},
        {"LohnabrechnungECardNachNetto", &Ausgabeparameter::LohnabrechnungECardNachNetto, true, false},
        {"LohnabrechnungVorschussAuchNegativ", &Ausgabeparameter::LohnabrechnungVorschussAuchNegativ, true, false},
        {"LohnkontoNettoOhneECard", &Ausgabeparameter::LohnkontoNettoOhneECard, true, false},
        {"LohnkontoAuszahlungstabelle", &Ausgabeparameter::LohnkontoAuszahlungstabelle, true, false},
        {"L1BetraegeInCent", &Ausgabeparameter::L1BetraegeInCent, true, false},
        {"UeberweisungslisteIBANSummen", &Ausgabeparameter::UeberweisungslisteIBANSummen, true, false},
        {"KommStKopfBlankzeile", &Ausgabeparameter::KommStKopfBlankzeile, true, false},
        {"DGAGrenzwertVorhanden", &Ausgabeparameter::DGAGrenzwertVorhanden, true, false},
    };
    for (const Schalter& s : schalter) {
        EXPECT_EQ(Ausgabe2016.*s.feld, s.in2016) << s.name;
        EXPECT_EQ(Ausgabe2015.*s.feld, s.in2015) << s.name;
    }
    EXPECT_EQ(Ausgabe2016.Aufloesungsabgabe, 121.0L);
    EXPECT_EQ(Ausgabe2015.Aufloesungsabgabe, 118.0L);
    EXPECT_EQ(Ausgabe2016.EldaKennung, QStringLiteral("ED"));
    EXPECT_EQ(Ausgabe2015.EldaKennung, QStringLiteral("14"));
    // the tax-office header literal: the last two digits of the edition year
    for (const Ausgabeparameter* p : {&Ausgabe2016, &Ausgabe2015})
        EXPECT_EQ(p->LFKopfJahr, QString::number(p->ABRECHNUNGSjAHRconst).right(2));
    EXPECT_EQ(Ausgabe2016.DGAGrenzwert, 623.58L);
    EXPECT_EQ(QString::fromUtf8(Ausgabe2016.DZStandText), QStringLiteral("Stand 2016"));
    EXPECT_EQ(QString::fromUtf8(Ausgabe2015.DZStandText), QStringLiteral("Stand 201501"));
    // the e-card fee sits in one place per edition: in the contribution total or after the net
    for (const Ausgabeparameter* p : {&Ausgabe2016, &Ausgabe2015}) {
        EXPECT_NE(p->ECardImSVGesamt, p->LohnabrechnungECardNachNetto) << p->ABRECHNUNGSjAHRconst;
        EXPECT_NE(p->ECardImSVGesamt, p->LohnkontoNettoOhneECard) << p->ABRECHNUNGSjAHRconst;
    }
}
