// The employee window's working memory: the field table, number formats and parsing,
// change notification.
#include "payroll/PersFormModell.h"
#include "platform/Fehler.h"

#include <gtest/gtest.h>

#include <QSet>
#include <stdexcept>
#include <vector>

TEST(PersFormFelder, NamenEindeutigUndUeberDenNamenErreichbar) {
    QSet<QString> namen;
    // Loops over every index below PersFormFeldAnzahl. Each field name must be unique and must map
    // back to the same field.
    for (std::size_t i = 0; i < PersFormFeldAnzahl; ++i) {
        const PF f = static_cast<PF>(i);
        const QString name = FeldName(f);
        EXPECT_FALSE(namen.contains(name)) << name.toStdString();
        namen.insert(name);
        EXPECT_EQ(FeldNachName(name), f) << name.toStdString();
    }
    // names are the control names, compared exactly
    EXPECT_THROW(FeldNachName(QStringLiteral("gehaltedit")), std::logic_error);
    EXPECT_THROW(FeldNachName(QStringLiteral("GibtEsNicht")), std::logic_error);
    PF f{};
    EXPECT_FALSE(FeldSuchen(QStringLiteral("GibtEsNicht"), f));
}

// The start values come from the field table: several boxes start ticked, number fields start as
// "0", and the month starts empty.
TEST(PersFormModell, StartwerteAusDerTabelle) {
    PersFormModell m;
    EXPECT_TRUE(m.angehakt(PF::AngestellterCheckBox));
    EXPECT_FALSE(m.angehakt(PF::ArbeiterCheckBox));
    EXPECT_TRUE(m.angehakt(PF::AMPFGautoCheckBox));
    EXPECT_TRUE(m.angehakt(PF::LstBerechnen));
    EXPECT_TRUE(m.angehakt(PF::BMVGberechnenCheckBox));
    EXPECT_FALSE(m.angehakt(PF::JSmanuellCB));
    EXPECT_EQ(m.text(PF::GehaltEdit), QStringLiteral("0"));
    EXPECT_EQ(m.text(PF::TageMaxSV), QStringLiteral("30"));
    EXPECT_EQ(m.text(PF::ArtDesLohnzettelsEdit), QStringLiteral("01"));
    EXPECT_EQ(m.text(PF::SonderZlgComboBox), QStringLiteral("Sonderzahlung"));
    EXPECT_EQ(m.text(PF::MonatComboBox), QString());
    EXPECT_EQ(Definition(PF::BMVGbetragEdit).form, Zahlform::Betrag4);
    EXPECT_EQ(Definition(PF::KU).art, FeldArt::CheckBox);
}

TEST(PersFormModell, ZahlenWerdenInDerFormDesFeldesGeschrieben) {
    struct Fall {
        PF feld;
        long double wert;
        const char* text;
    };
    // Each field writes in its own form. BruttoEdit rounds half away from zero to two decimals
    // (17,125 to 17,13, -17,125 to -17,13), drops the sign of a result that rounds to zero and
    // keeps ten significant digits. BMVGbetragEdit keeps four decimals, so 0,00005 becomes 0,0001.
    // JahressechstelEdit writes only the digits needed, up to fifteen significant, so 13000/3
    // becomes 4333,33333333333.
    const Fall faelle[] = {
        {PF::BruttoEdit, 19.075L, "19,08"},
        {PF::BruttoEdit, 17.125L, "17,13"},
        {PF::BruttoEdit, 17.275L, "17,28"},   // a little below in binary, 18 digits first
        {PF::BruttoEdit, -17.125L, "-17,13"},
        {PF::BruttoEdit, 0.0L, "0,00"},
        {PF::BruttoEdit, -0.004L, "0,00"},
        {PF::BruttoEdit, 1234.5L, "1234,50"},
        {PF::BruttoEdit, 123456789.125L, "123456789,10"},  // tenth significant digit
        {PF::AMPFG_SVGrundlageEdit, 123456789.125L, "123456789,13"},
        {PF::AMPFG_SVGrundlage_SZEdit, 123456789.125L, "123456789,10"},
        {PF::BMVGbetragEdit, 32.13L, "32,1300"},
        {PF::BMVGbetragEdit, 18.888768L, "18,8888"},
        {PF::BMVGbetragEdit, 0.00005L, "0,0001"},
        {PF::JahressechstelEdit, 4400.0L, "4400"},
        {PF::JahressechstelEdit, 13000.0L / 3, "4333,33333333333"},
        {PF::SummeSonderZlgEdit, 2.5L, "2,5"},
        {PF::SummeLstFreibetrSZEdit, 0.0L, "0"},
        {PF::PersNrEdit, 17.0L, "17"},
    };
    PersFormModell m;
    for (const Fall& f : faelle) {
        m.setZahl(f.feld, f.wert);
        EXPECT_EQ(m.text(f.feld), QString::fromUtf8(f.text)) << FeldName(f.feld).toStdString() << " " << f.text;
    }
    // A text field has no number form, so writing a number to it throws.
    EXPECT_THROW(m.setZahl(PF::FamNameEdit, 1.0L), std::logic_error);
}

TEST(PersFormModell, ZahlenLesenStrengMitDezimalkomma) {
    PersFormModell m;
    // Only plain numbers with one decimal comma and an optional leading minus are read, and
    // surrounding spaces are allowed. Thousands dots, a second comma, a trailing minus, an empty
    // text and trailing letters each throw a KonvertierungsFehler that quotes the text.
    const std::pair<const char*, long double> gut[] = {
        {"12,5", 12.5L}, {"-5", -5.0L}, {"0,00", 0.0L}, {"1234,56", 1234.56L}, {" 7 ", 7.0L},
    };
    for (const auto& [text, wert] : gut) {
        m.setText(PF::ZulageEdit, QString::fromUtf8(text));
        EXPECT_EQ(m.zahl(PF::ZulageEdit), wert) << text;
    }
    const char* schlecht[] = {"1.234,50", "1,2,3", "5-", "", "abc", "12,5x"};
    for (const char* text : schlecht) {
        m.setText(PF::ZulageEdit, QString::fromUtf8(text));
        try {
            m.zahl(PF::ZulageEdit);
            ADD_FAILURE() << "keine Ausnahme bei " << text;
        } catch (const KonvertierungsFehler& e) {
            EXPECT_EQ(e.text(), QStringLiteral("'%1' ist kein gültiger Fließkommawert").arg(QString::fromUtf8(text)));
        }
    }
    // Reading an integer fails the same way, with its own wording.
    m.setText(PF::MonatComboBox, QStringLiteral("Mär"));
    try {
        m.ganzzahl(PF::MonatComboBox);
        ADD_FAILURE();
    } catch (const KonvertierungsFehler& e) {
        EXPECT_EQ(e.text(), QStringLiteral("'Mär' ist kein gültiger Integerwert"));
    }
    // a written amount reads back as the rounded value
    m.setZahl(PF::BruttoEdit, 17.125L);
    // setZahl stores the rounded text, so the value read back is 17,13, not 17,125.
    EXPECT_EQ(m.zahl(PF::BruttoEdit), 17.13L);
}

TEST(PersFormModell, AenderungenWerdenGemeldet) {
    PersFormModell m;
    std::vector<std::pair<PF, Aenderungsquelle>> gemeldet;
    // anmelden returns a handle for abmelden. The callback receives the field and the source of
    // each change.
    const int h = m.anmelden([&](PF f, Aenderungsquelle q) { gemeldet.push_back({f, q}); });

    // Only real changes are reported, and a write without a source counts as Programm. The
    // overloads that take a name report like the ones that take a field.
    m.setText(PF::GehaltEdit, QStringLiteral("100"));
    m.setText(PF::GehaltEdit, QStringLiteral("100"));  // unchanged: no report
    m.setText(PF::ZulageEdit, QStringLiteral("5"), Aenderungsquelle::Benutzer);
    m.setAngehakt(PF::KU, true);
    m.setAngehakt(PF::KU, true);  // unchanged
    m.setText(QStringLiteral("VornameEdit"), QStringLiteral("Eva"));
    ASSERT_EQ(gemeldet.size(), 4u);
    EXPECT_EQ(gemeldet[0], std::make_pair(PF::GehaltEdit, Aenderungsquelle::Programm));
    EXPECT_EQ(gemeldet[1], std::make_pair(PF::ZulageEdit, Aenderungsquelle::Benutzer));
    EXPECT_EQ(gemeldet[2], std::make_pair(PF::KU, Aenderungsquelle::Programm));
    EXPECT_EQ(gemeldet[3].first, PF::VornameEdit);
    EXPECT_EQ(m.text(QStringLiteral("VornameEdit")), QStringLiteral("Eva"));

    m.abmelden(h);
    m.setText(PF::GehaltEdit, QStringLiteral("200"));
    EXPECT_EQ(gemeldet.size(), 4u);
    // Unknown names throw for writing and reading alike.
    EXPECT_THROW(m.setText(QStringLiteral("Unbekannt"), QStringLiteral("x")), std::logic_error);
    EXPECT_THROW(m.angehakt(QStringLiteral("Unbekannt")), std::logic_error);
}

TEST(PersFormModell, GehaltUndStundenlohnSchliessenEinanderAus) {
    PersFormModell m;
    // After ZahlungsartKoppeln the two boxes exclude each other: ticking one unticks the other,
    // and unticking Angestellter ticks Arbeiter.
    ZahlungsartKoppeln(m);
    m.setAngehakt(PF::ArbeiterCheckBox, true);
    EXPECT_FALSE(m.angehakt(PF::AngestellterCheckBox));
    m.setAngehakt(PF::AngestellterCheckBox, true);
    EXPECT_FALSE(m.angehakt(PF::ArbeiterCheckBox));
    m.setAngehakt(PF::AngestellterCheckBox, false);
    EXPECT_TRUE(m.angehakt(PF::ArbeiterCheckBox));
}
