// The first half of the monthly calculation in both editions: preparation, gross pay, the
// tax-free surcharges, the annual sixth from the earlier months and the split of the special
// payments, the employee-provision contribution, and what a bad field text leaves behind.
#include "editions/Ausgabeparameter.h"
#include "payroll/Abrechnung.h"
#include "platform/Fehler.h"
#include "store/Abrechnungsdatei.h"
#include "store/Abrechnungsdatensatz.h"
#include "store/Gleitzahl6.h"
#include "store/Globale.h"
#include "support/Arbeitsordner.h"
#include "support/Ausgabename.h"

#include <QFile>
#include <initializer_list>

namespace {

// Expected word for word by the hourly-worker test, which registers it with dlg before
// calculating; if the calculation's message text changes, this text must change with it.
const QString Stundenlohnmeldung = QStringLiteral(
    "ACHTUNG: Ab Version 2004 muss für Arbeiter der Stundenlohn im Feld \"Gehalt/Std-Lohn\" erfasst werden. "
    "Der Stundenlohn wurde aus dem Feld \"Überstd-Satz\" übernommen. Bitte überprüfen Sie den Wert und "
    "speichern Sie die Daten des Dienstnehmers!");

// earlier months held in memory; counts how often it is asked
class Monate : public FruehereAbrechnungen {
public:
    // Records handed back by lesen; the tests fill them per case or through dazu.
    std::vector<FruehereAbrechnung> saetze;
    // Counts calls to lesen, so a test can check that one calculation reads the earlier months
    // once, and not at all when it stops before the annual sixth.
    int aufrufe = 0;
    // Returns each stored record whose month lies below vorMonat, in stored order, and ignores the
    // first two arguments, so filtering by person and year is not exercised here but in the
    // file-based tests below; with records for months 1, 2 and 2 and vorMonat 3, all three come
    // back.
    std::vector<FruehereAbrechnung> lesen(std::int32_t, std::int32_t, std::int32_t vorMonat) override {
        ++aufrufe;
        std::vector<FruehereAbrechnung> v;
        for (const auto& s : saetze)
            if (s.monat < vorMonat) v.push_back(s);
        return v;
    }
    // The parameters run in a different order from the record: sz and szsvfrei come before
    // freibetrag here, while the aggregate holds freibetrag before them; dazu(1, 2000, 0, 1000, 0,
    // 620) stores a special payment of 1000 and a tax allowance of 620.
    void dazu(int monat, long double brutto, long double sach = 0, long double sz = 0, long double szsvfrei = 0,
              long double freibetrag = 0, int abrechng = 0) {
        saetze.push_back({monat, abrechng, brutto, sach, freibetrag, sz, szsvfrei});
    }
};

// Builds the QString from UTF-8 so expected texts with umlauts compare correctly.
QString T(const char* s) { return QString::fromUtf8(s); }

// Each TEST_P below runs once for every edition parameter set listed in the instantiation at the
// end of this suite.
class AbrechnungTest : public Arbeitsordner, public testing::WithParamInterface<const Ausgabeparameter*> {
protected:
    void SetUp() override {
        Arbeitsordner::SetUp();
        // The edition has to be set before grundwerte, which takes the year from it.
        ParameterSetzen(*GetParam());
        // These global wage-type sums feed the gross, as the 49,50 in the salary test shows, and
        // would otherwise carry over from an earlier test.
        LohnartenSumme = LohnartenLstFrei = LohnartenSVFrei = LohnartenDBKommFrei = 0;
        grundwerte();
    }
    // a fresh window with month, year and employee chosen
    void grundwerte() {
        // Starts from a new model so that each case of a loop begins without the fields a previous
        // case set.
        m = PersFormModell();
        m.setText(PF::MonatComboBox, T("1"));
        // The year comes from the edition, so the calculation applies that edition's rules.
        m.setText(PF::JahrComboBox, QString::number(GetParam()->ABRECHNUNGSjAHRconst));
        m.setText(PF::PersNrEdit, T("7"));
        m.setText(PF::FamNameEdit, T("Muster"));
    }
    void TearDown() override {
        // Puts back the 2016 edition, which the file-based tests below rely on, whichever edition
        // the test ran with.
        ParameterSetzen(Ausgabe2016);
        LohnartenSumme = 0;
        Arbeitsordner::TearDown();
    }
    // True for 2016 and false for 2015 per the parameter table test; it decides whether an entered
    // annual sixth survives clearing and calculation.
    bool manuellesSechstel() const { return GetParam()->JahressechstelManuell; }

    void setze(std::initializer_list<std::pair<PF, const char*>> felder) {
        for (const auto& [f, t] : felder) m.setText(f, T(t));
    }
    void erwarte(std::initializer_list<std::pair<PF, const char*>> felder) {
        // Streams the field's name on a mismatch so the output names the failing field.
        for (const auto& [f, t] : felder)
            EXPECT_EQ(m.text(f), T(t)) << FeldName(f).toStdString();
    }
    // runs the calculation and keeps the working values
    Abrechnung& rechnen() {
        // Each run creates a new Abrechnung that replaces the previous one; keeping it in a lets a
        // test read working values such as SteuerfreieZuschlaege after berechnen.
        a = std::make_unique<Abrechnung>(m, monate);
        a->berechnen();
        return *a;
    }

    PersFormModell m;
    Monate monate;
    std::unique_ptr<Abrechnung> a;
};

// ---------------------------------------------------------------------------------------------

TEST_P(AbrechnungTest, UeberstundenUndSteuerfreieZuschlaege) {
    struct Fall {
        const char *h50, *h75, *h100, *h200, *satz, *nacht;
        bool ueberwiegendNacht;
        const char *lohn50, *lohn75, *lohn100, *lohn200;
        long double steuerfrei;
    };
    // Row 1: 12 h x 20 x 1,5 = 360 and 5 h x 20 x 2 = 200; the surcharge counts 10 h x 20 x 0,5 =
    // 100, capped at 86. Row 2: factors 1,5, 1,75 and 2 give 60, 70 and 80, and surcharges of 20 +
    // 30 + 20 = 70 are capped at 50 at rate 10. Hours at 200 % pay factor 3: 12 x 10 x 3 = 360.
    // The night cap is separate, so the last row adds 86 and 100 to 186.
    const Fall faelle[] = {
        // only the first 10 hours count, at 0.5 each, capped at 86
        {"12", "0", "5", "0", "20,00", "0", false, "360,00", "0,00", "200,00", "0,00", 86},
        {"4", "4", "4", "0", "10,00", "0", false, "60,00", "70,00", "80,00", "0,00", 50},    // 4 + 4 + 2 hours
        {"3", "3", "3", "3", "10,00", "0", false, "45,00", "52,50", "60,00", "90,00", 50},   // 3 + 3 + 3 + 1
        {"0", "0", "0", "12", "10,00", "0", false, "0,00", "0,00", "0,00", "360,00", 50},
        {"2", "0", "0", "0", "10,00", "0", false, "30,00", "0,00", "0,00", "0,00", 10},
        // negative hours: negative pay, no surcharge
        {"-3", "0", "0", "0", "10,00", "0", false, "-45,00", "0,00", "0,00", "0,00", 0},
        // night surcharges: 360, or 540 with mostly night work; negative counts 0
        {"0", "0", "0", "0", "10,00", "400", false, "0,00", "0,00", "0,00", "0,00", 360},
        {"0", "0", "0", "0", "10,00", "400", true, "0,00", "0,00", "0,00", "0,00", 400},
        {"0", "0", "0", "0", "10,00", "600", true, "0,00", "0,00", "0,00", "0,00", 540},
        {"0", "0", "0", "0", "10,00", "-50", false, "0,00", "0,00", "0,00", "0,00", 0},
        {"12", "0", "0", "0", "20,00", "100", false, "360,00", "0,00", "0,00", "0,00", 186},
    };
    // Each case starts from a fresh window, so no field set by the previous case carries over.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.h50) + "/" + f.h75 + "/" + f.h100 + "/" + f.h200 + " Nacht " + f.nacht);
        grundwerte();
        m.setText(PF::Ueberstunden50Edit, T(f.h50));
        m.setText(PF::Ueberstunden75Edit, T(f.h75));
        m.setText(PF::Ueberstunden100Edit, T(f.h100));
        m.setText(PF::Ueberstunden200Edit, T(f.h200));
        m.setText(PF::StundenlohnEdit, T(f.satz));
        m.setText(PF::davonNachtZuschl, T(f.nacht));
        // With this box ticked the night cap rises from 360 to 540, as the rows with 400 and 600
        // show.
        m.setAngehakt(PF::UeberwiegNachtarbeitCheckBox, f.ueberwiegendNacht);
        rechnen();
        erwarte({{PF::LohnGehaltUeberstunden50Edit, f.lohn50},
                 {PF::LohnGehaltUeberstunden75Edit, f.lohn75},
                 {PF::LohnGehaltUeberstunden100Edit, f.lohn100},
                 {PF::LohnGehaltUeberstunden200Edit, f.lohn200}});
        // An exact comparison works because every expected amount here is a whole number.
        EXPECT_EQ(a->SteuerfreieZuschlaege, f.steuerfrei);
        // No special payment is entered, so nothing can exceed the sixth.
        EXPECT_EQ(a->KUWFbasisSzUeberSechstel, 0);
    }
}

TEST_P(AbrechnungTest, GehaltMehrstundenUndBrutto) {
    setze({{PF::GehaltEdit, "2000"},
           {PF::ZulageEdit, "150,5"},
           {PF::MehrstundenEdit, "10"},
           {PF::MehrstdSatzEdit, "15"},
           {PF::MehrstdZuschlagEdit, "25"},
           {PF::UrlaubstundenEdit, "16"},   // salaried: holiday hours pay nothing
           {PF::FehlstundenEdit, "8"},
           {PF::NormalstundenEdit, "160"},
           {PF::SachbezuegeEdit, "100,5"}});
    // Set directly as a global, this amount enters the gross without appearing in any window
    // field.
    LohnartenSumme = 49.5L;
    rechnen();
    // Overtime hours: 10 x 15 x 1,25 = 187,50, the hourly rate raised by the 25 % surcharge.
    erwarte({{PF::LohnGehaltMehrstundenEdit, "187,50"},
             {PF::LohnUrlaubstundenEdit, "0,00"},
             {PF::LohnFehlstundenEdit, "0,00"},
             {PF::LohnNormalstundenEdit, "0,00"},
             {PF::BruttoEdit, "2387,50"},         // 2000 + 187,50 + 150,50 + 49,50
             {PF::BruttoGesamtEdit, "2387,50"},
             {PF::SachbezuegeAbreEdit, "100,5"},  // copied unchanged, not part of the gross
             {PF::GehaltEdit, "2000"}});
    // For a salaried employee the salary share equals the salary field; the hourly-worker test
    // expects 0.
    EXPECT_EQ(a->Gehaltsanteil, 2000);
}

TEST_P(AbrechnungTest, BetraegeWerdenBeimSchreibenGerundetUndSoWeiterverwendet) {
    // 1,25 x 13,70 = 17,125 and 1,25 x 13,82 = 17,275 are written 17,13 and 17,28;
    // the gross adds the written texts
    setze({{PF::GehaltEdit, "0"},
           {PF::Ueberstunden50Edit, "0"},
           {PF::MehrstundenEdit, "1,25"},
           {PF::MehrstdSatzEdit, "13,70"},
           {PF::Ueberstunden100Edit, "1"},
           {PF::StundenlohnEdit, "8,6375"}});   // 2 x 8,6375 = 17,275
    // Adding the unrounded products would give 34,40, one cent less than the expected 34,41.
    rechnen();
    erwarte({{PF::LohnGehaltMehrstundenEdit, "17,13"},
             {PF::LohnGehaltUeberstunden100Edit, "17,28"},
             {PF::BruttoEdit, "34,41"}});
}

TEST_P(AbrechnungTest, ArbeiterOhneStundenlohnUebernimmtUeberstundensatz) {
    // Both boxes are set, because the model holds them as separate flags.
    m.setAngehakt(PF::ArbeiterCheckBox, true);
    m.setAngehakt(PF::AngestellterCheckBox, false);
    setze({{PF::GehaltEdit, "0,00"},
           {PF::StundenlohnEdit, "12,50"},
           {PF::NormalstundenEdit, "160"},
           {PF::UrlaubstundenEdit, "8"},
           {PF::FehlstundenEdit, "4"},
           {PF::ZulageEdit, "10"}});
    // Registers the expected message before the run; GehaltEdit holds 0,00, so the calculation
    // takes the hourly wage from StundenlohnEdit.
    dlg.nachricht(Stundenlohnmeldung);
    rechnen();
    // With 12,50 copied over: 160 x 12,50 = 2000, 8 x 12,50 = 100 and 4 x 12,50 = 50; these plus
    // the allowance of 10 make 2160, so the missed-hours amount enters the gross as well.
    erwarte({{PF::GehaltEdit, "12,50"},
             {PF::LohnNormalstundenEdit, "2000,00"},
             {PF::LohnUrlaubstundenEdit, "100,00"},
             {PF::LohnFehlstundenEdit, "50,00"},
             {PF::BruttoEdit, "2160,00"}});   // no salary part for hourly workers
    EXPECT_EQ(a->Gehaltsanteil, 0);

    // with an hourly wage there is no message
    m.setText(PF::GehaltEdit, T("13"));
    // With 13 in the wage field no message is registered for this run, and 160 x 13 = 2080.
    rechnen();
    erwarte({{PF::LohnNormalstundenEdit, "2080,00"}});
}

TEST_P(AbrechnungTest, BruttoGesamtUndMitarbeitervorsorge) {
    struct Fall {
        bool bmvg, auto_;
        const char *eingabe, *betrag;
    };
    const Fall faelle[] = {
        {false, true, "55,5", "0,00"},
        {true, true, "55,5", "34,4250"},   // (2150 + 100) x 1,53 %
        {true, false, "12,3", "12,3"},     // the entered amount stays as typed
    };
    // Every case reuses the same window, so both boxes and all fields are set again each time.
    for (const Fall& f : faelle) {
        m.setAngehakt(PF::BMVGcheckBox, f.bmvg);
        m.setAngehakt(PF::BMVGberechnenCheckBox, f.auto_);
        setze({{PF::GehaltEdit, "2000"},
               {PF::SonderzahlungEdit, "150"},
               {PF::SZSVfreiEdit, "0"},
               {PF::SonstSZEdit, "0"},
               {PF::SachbezuegeEdit, "100"},
               {PF::BMVGbetragEdit, f.eingabe}});
        m.setText(PF::SonstSZEdit, T("0"));
        rechnen();
        // BruttoGesamt is 2000 plus the 150 special payment. With the provision ticked and
        // computed, the base also adds the 100 benefits in kind: 2250 x 1,53 % = 34,425, written
        // with four decimals. When it is switched off, the amount becomes 0,00 whatever was
        // entered.
        erwarte({{PF::BruttoGesamtEdit, "2150,00"}, {PF::BMVGbetragEdit, f.betrag}});
    }
    m.setAngehakt(PF::BMVGcheckBox, true);
    m.setAngehakt(PF::BMVGberechnenCheckBox, true);
    setze({{PF::GehaltEdit, "1234,56"}, {PF::SonderzahlungEdit, "0"}, {PF::SZSVfreiEdit, "10"},
           {PF::SonstSZEdit, "5"}, {PF::SachbezuegeEdit, "0"}});
    rechnen();
    // Here the total gross also takes the SV-free and other special payments: 1234,56 + 10 + 5 =
    // 1249,56, and 1249,56 x 1,53 % = 19,118268, rounded to four decimals.
    erwarte({{PF::BruttoGesamtEdit, "1249,56"}, {PF::BMVGbetragEdit, "19,1183"}});   // 19,118268
}

TEST_P(AbrechnungTest, LeereFelderWerdenGenullt) {
    setze({{PF::GehaltEdit, ""},
           {PF::PersNrEdit, ""},
           {PF::ArtDesLohnzettelsEdit, ""},
           {PF::SV_Lohn_TageEdit, ""},
           {PF::WERK_Edit, ""},
           {PF::ZulageEdit, " "},   // blanks are not empty
           {PF::JahressechstelEdit, ""},
           {PF::FamNameEdit, ""}});
    // Amount fields become 0,00, counts become 0, the payslip kind becomes 01 and the name stays
    // empty; the sixth is filled only in editions with a manual sixth.
    LeereFelderNullen(m);
    erwarte({{PF::GehaltEdit, "0,00"},
             {PF::PersNrEdit, "0"},
             {PF::ArtDesLohnzettelsEdit, "01"},
             {PF::SV_Lohn_TageEdit, "0"},
             {PF::WERK_Edit, "0"},
             {PF::ZulageEdit, " "},
             {PF::FamNameEdit, ""},
             {PF::JahressechstelEdit, manuellesSechstel() ? "0,00" : ""}});
}

TEST_P(AbrechnungTest, ErgebnisfelderUndHandeingegebenesSechstel) {
    setze({{PF::InnerhSechstelEdit, "5"}, {PF::LstGesamt, "7"}, {PF::fiktiveBMGedit, "9"},
           {PF::JahressechstelEdit, "5000"}});
    m.setAngehakt(PF::JSmanuellCB, true);
    // Result fields are set to 0,00; the sixth keeps its entered value only where the edition
    // allows a manual sixth and JSmanuellCB is ticked.
    ErgebnisfelderLeeren(m);
    erwarte({{PF::InnerhSechstelEdit, "0,00"}, {PF::LstGesamt, "0,00"}, {PF::fiktiveBMGedit, "0,00"},
             {PF::JahressechstelEdit, manuellesSechstel() ? "5000" : "0,00"}});

    // through the calculation: the entered sixth counts where the edition has it
    setze({{PF::JahressechstelEdit, "5000"}, {PF::GehaltEdit, "2000"}, {PF::SonderzahlungEdit, "4500"}});
    // Where the sixth is calculated, it becomes the January gross 2000 x 2 = 4000, so 500 of the
    // 4500 special payment lies above it; with the entered 5000, all 4500 fit.
    rechnen();
    if (manuellesSechstel())
        erwarte({{PF::JahressechstelEdit, "5000"}, {PF::InnerhSechstelEdit, "4500,00"},
                 {PF::SueberschreitungEdit, "0,00"}});
    else
        erwarte({{PF::JahressechstelEdit, "4000"}, {PF::InnerhSechstelEdit, "4000,00"},
                 {PF::SueberschreitungEdit, "500,00"}});
}

TEST_P(AbrechnungTest, JahressechstelAusDenFruehetenMonaten) {
    struct Fall {
        const char* name;
        int monat;
        std::vector<FruehereAbrechnung> saetze;
        const char *brutto, *sach, *sechstel;
    };
    // Builds an earlier record in which only month, partial payroll number, gross and benefits are
    // set.
    auto S = [](int monat, long double brutto, int abrechng = 0, long double sach = 0) {
        return FruehereAbrechnung{monat, abrechng, brutto, sach, 0, 0, 0};
    };
    // The sixth is (earlier gross and benefits + this month's) / months counted x 2, so March
    // gives (2000 + 2200 + 2400) / 3 x 2 = 4400. Months are counted from the records present: an
    // entry in March, calculated at month 5, averages three months to 5000. A partial payroll adds
    // its amount to a month without adding a month: 6500 / 3 x 2.
    const Fall faelle[] = {
        {"Jaenner", 1, {}, "2000", "100", "4200"},
        {"Maerz", 3, {S(1, 2000), S(2, 2200)}, "2400", "0", "4400"},
        {"Eintritt im Maerz", 5, {S(3, 2500), S(4, 2500)}, "2500", "0", "5000"},
        // 13000 / 3 as it is stored (40 significant bits), then 15 digits
        {"Teilabrechnung im Februar", 3, {S(1, 2000), S(2, 2000), S(2, 500, 1)}, "2000", "0", "4333,33333333582"},
        {"mit Sachbezuegen", 2, {S(1, 2000, 0, 150)}, "2000", "150", "4300"},
        {"Dezember", 12, {S(1, 3000), S(2, 3000), S(3, 3000), S(4, 3000), S(5, 3000), S(6, 3000), S(7, 3000),
                          S(8, 3000), S(9, 3000), S(10, 3000), S(11, 3000)}, "3000", "0", "6000"},
        {"kein frueherer Monat", 6, {}, "1800", "0", "3600"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Replaces the earlier months for each case.
        monate.saetze = f.saetze;
        setze({{PF::BruttoEdit, f.brutto}, {PF::SachbezuegeAbreEdit, f.sach}});
        m.setText(PF::MonatComboBox, QString::number(f.monat));
        // Called on its own, without the rest of the calculation, it works from BruttoEdit,
        // SachbezuegeAbreEdit, the month and the earlier records.
        JahressechstelBerechnen(m, monate);
        erwarte({{PF::JahressechstelEdit, f.sechstel}});
    }
}

TEST_P(AbrechnungTest, SummenDerFruehetenSonderzahlungen) {
    monate.dazu(1, 2000, 0, 1000, 0, 620);
    monate.dazu(2, 2000, 0, 0, 300.5L, 0);
    // A partial payroll 1 in February; its gross and its special payment also count in the sums.
    monate.dazu(2, 100, 0, 250, 0, 0, 1);
    m.setText(PF::MonatComboBox, T("3"));
    setze({{PF::GehaltEdit, "2000"}});
    rechnen();
    // One calculation reads the earlier months once, even though it fills the sixth and three sums
    // from them.
    EXPECT_EQ(monate.aufrufe, 1);
    // Sixth: (2000 + 2000 + 100 + 2000) x 2 / 3; special payments: 1000 + 300,5 + 250 = 1550,5;
    // the allowance of 620 comes from January alone.
    erwarte({{PF::JahressechstelEdit, "4066,66666666791"},   // 6100 x 2 / 3 as stored
             {PF::SummeLstFreibetrSZEdit, "620"},
             {PF::SummeSonderZlgEdit, "1550,5"}});
    // The SV-free 300,5 is left out: 1000 + 250 = 1250.
    EXPECT_EQ(SonderzahlungenBisher, 1250);   // SV-liable only
}

TEST_P(AbrechnungTest, SonderzahlungenInnerhalbUndUeberDemSechstel) {
    struct Fall {
        const char *j, *s, *v, *z;
        const char *innerhV, *innerhZ, *ueber, *summe;
    };
    // The room under the sixth is j - s. The SV-free part v fills it first, then z, and whatever
    // is left of both goes over: in row 2 the room of 1200 takes v 500 and 700 of z, leaving 300
    // over. When s already exceeds j, as in row 4, v and z both go over. The sum gains v but not z
    // (2800 + 500 = 3300), and a negative v passes through unchanged.
    const Fall faelle[] = {
        {"4000", "3000", "0", "2000", "0,00", "1000,00", "1000,00", "3000"},
        {"4000", "2800", "500", "1000", "500,00", "700,00", "300,00", "3300"},
        {"4000", "3800", "500", "0", "200,00", "0,00", "300,00", "4300"},
        {"4000", "4500", "100", "100", "0,00", "0,00", "200,00", "4600"},
        {"4000", "0", "100", "200", "100,00", "200,00", "0,00", "100"},
        {"4333,33333333333", "4000", "0", "1000", "0,00", "333,33", "666,67", "4000"},
        {"4000", "3000", "-100", "0", "-100,00", "0,00", "0,00", "2900"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.j) + " " + f.s + " " + f.v + " " + f.z);
        setze({{PF::JahressechstelEdit, f.j}, {PF::SummeSonderZlgEdit, f.s}, {PF::SZSVfreiEdit, f.v},
               {PF::SonderzahlungEdit, f.z}});
        // A temporary Abrechnung runs only the split, without berechnen, so its inputs come
        // straight from the fields set above.
        Abrechnung(m, monate).sonderzahlungenAufteilen();
        erwarte({{PF::InnerhSechstelSVfreiEdit, f.innerhV},
                 {PF::InnerhSechstelEdit, f.innerhZ},
                 {PF::SueberschreitungEdit, f.ueber},
                 {PF::SummeSonderZlgEdit, f.summe}});
    }
}

TEST_P(AbrechnungTest, UngueltigerTextBeendetDieRechnungUndLaesstGeschriebenesStehen) {
    setze({{PF::GehaltEdit, "2000"},
           {PF::Ueberstunden50Edit, "2"},
           {PF::StundenlohnEdit, "10"},
           {PF::ZulageEdit, "12,5x"},
           {PF::BruttoEdit, "alt"},
           {PF::SachbezuegeEdit, "7"},
           {PF::InnerhSechstelEdit, "99"}});
    try {
        rechnen();
        FAIL() << "keine Ausnahme";
    } catch (const KonvertierungsFehler& e) {
        EXPECT_EQ(e.text(), T("'12,5x' ist kein gültiger Fließkommawert"));
    }
    // The order of steps shows here: the overtime of 2 x 10 x 1,5 = 30, the copy of the benefits
    // and the clearing of the result fields all come before the allowance is read; the gross is
    // never written.
    erwarte({{PF::LohnGehaltUeberstunden50Edit, "30,00"},   // written before the bad field
             {PF::SachbezuegeAbreEdit, "7"},
             {PF::InnerhSechstelEdit, "0,00"},
             {PF::BruttoEdit, "alt"},                       // not reached
             {PF::ZulageEdit, "12,5x"}});
    // The failure happens before the earlier months are read.
    EXPECT_EQ(monate.aufrufe, 0);

    // a month that is not a whole number ends it at the annual sixth
    setze({{PF::ZulageEdit, "0"}, {PF::MonatComboBox, "Mär"}});
    try {
        rechnen();
        FAIL() << "keine Ausnahme";
    } catch (const KonvertierungsFehler& e) {
        EXPECT_EQ(e.text(), T("'Mär' ist kein gültiger Integerwert"));
    }
    // This time the gross of 2000 + 30 is written before the month text fails to convert at the
    // annual sixth.
    erwarte({{PF::BruttoEdit, "2030,00"}});
}

// Compares each edition's constants and switches with the values listed for it.
TEST(Ausgabeparameter, WerteUndSchalterDerMonatsabrechnung) {
    struct Satz {
        const Ausgabeparameter* p;
        long double szJahr, freierDN, tag, monat, stufen[3];
        bool lehrlinge, manuell, ecard, anteilig, sechstelgrenze;
    };
    const Satz saetze[] = {
        {&Ausgabe2016, 9720, 5670, 162, 4860, {1311, 1430, 1609}, true, true, false, true, true},
        {&Ausgabe2015, 9300, 5425, 155, 4650, {1280, 1396, 1571}, false, false, true, false, false},
    };
    for (const Satz& s : saetze) {
        SCOPED_TRACE(s.p->ABRECHNUNGSjAHRconst);
        EXPECT_EQ(s.p->HBGLSonderzahlungenJahr, s.szJahr);
        EXPECT_EQ(s.p->HBGLFreierDNMonat, s.freierDN);
        EXPECT_EQ(s.p->HBGLTag, s.tag);
        EXPECT_EQ(s.p->HBGLMonat, s.monat);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(s.p->AMPFGStufen[i], s.stufen[i]);
        EXPECT_EQ(s.p->Lehrlingsgruppen, s.lehrlinge);
        EXPECT_EQ(s.p->JahressechstelManuell, s.manuell);
        EXPECT_EQ(s.p->ECardImSVGesamt, s.ecard);
        EXPECT_EQ(s.p->AMPFGSonderzahlungAnteilig, s.anteilig);
        EXPECT_EQ(s.p->SZFreibetragMitSechstelgrenze, s.sechstelgrenze);
    }
}

// Ausgabename names each instance after its edition.
INSTANTIATE_TEST_SUITE_P(Ausgaben, AbrechnungTest, testing::Values(&Ausgabe2016, &Ausgabe2015), Ausgabename);

// ---------------------------------------------------------------------------------------------
// the annual sixth over a payroll file built with the record layer

class JahressechstelDatei : public Arbeitsordner {
protected:
    void SetUp() override {
        Arbeitsordner::SetUp();
        // The employer id is global: berechnen hands it to the file source, and TearDown clears it
        // so no later test inherits it.
        Dienstgeberkennung = QStringLiteral("FIRMA");
        // Every test starts with an empty payroll file FIRMA.ABR.
        schreiben(QStringLiteral("FIRMA.ABR"), {});
    }
    void TearDown() override {
        Dienstgeberkennung.clear();
        Arbeitsordner::TearDown();
    }
    // Appends one record with the given key through the payroll file's own append function.
    static void satz(int pers, int jahr, int monat, int abrechng, long double brutto, long double sach = 0,
                     long double sz = 0, long double szsvfrei = 0, long double freibetrag = 0) {
        Abrechnungsdatensatz s;
        s.setSchluessel(pers, jahr, monat, abrechng);
        s.setZahl("Brutto", brutto);
        s.setZahl("SachbezuegeAbre", sach);
        s.setZahl("Sonderzahlung", sz);
        s.setZahl("SZSVfrei", szsvfrei);
        s.setZahl("LstFreibetragSZ", freibetrag);
        AbrechnungsdatensatzAnhaengen(QStringLiteral("FIRMA"), QStringLiteral("ABR"), s);
    }
    // Fills the fields the sixth reads: month, year 2016, employee 7, this month's gross and zero
    // benefits.
    void monat(int m_, const char* brutto) {
        m.setText(PF::MonatComboBox, QString::number(m_));
        m.setText(PF::JahrComboBox, QStringLiteral("2016"));
        m.setText(PF::PersNrEdit, QStringLiteral("7"));
        m.setText(PF::BruttoEdit, QString::fromUtf8(brutto));
        m.setText(PF::SachbezuegeAbreEdit, QStringLiteral("0"));
    }
    void berechnen() {
        // Reads the earlier records from the payroll file of the employer set in SetUp.
        AbrechnungsdateiQuelle q(Dienstgeberkennung);
        JahressechstelBerechnen(m, q);
    }
    PersFormModell m;
};

TEST_F(JahressechstelDatei, LetzterPassenderSatzZaehltMitTeilabrechnung) {
    satz(7, 2016, 1, 0, 1000);          // replaced by the later January record below
    satz(7, 2016, 2, 0, 2000, 100, 500, 0, 100);
    satz(8, 2016, 1, 0, 9999);          // another employee
    satz(7, 2015, 1, 0, 9999);          // another year
    satz(7, 2016, 3, 0, 9999);          // this month and later months do not count
    satz(7, 2016, 2, 2, 9999);          // only partial payrolls 0 and 1
    satz(7, 2016, 1, 0, 2000, 0, 1000, 200, 520);
    satz(7, 2016, 2, 1, 400, 0, 300);
    monat(3, "2500");
    // Only employee 7, year 2016, months before 3 and partial payrolls 0 and 1 count, and the
    // later January record replaces the first: 2000 + (2000 + 100) + 400 + 2500.
    berechnen();
    // (2000 + 2100 + 400 + 2500) x 2 / 3
    EXPECT_EQ(m.text(PF::JahressechstelEdit), QStringLiteral("4666,66666666418"));
    // 520 from January plus 100 from February.
    EXPECT_EQ(m.text(PF::SummeLstFreibetrSZEdit), QStringLiteral("620"));
    // 1000 + 200 + 500 + 300 includes the SV-free part, while SonderzahlungenBisher leaves out the
    // 200 and comes to 1800.
    EXPECT_EQ(m.text(PF::SummeSonderZlgEdit), QStringLiteral("2000"));
    EXPECT_EQ(SonderzahlungenBisher, 1800);
}

TEST_F(JahressechstelDatei, SummenZeigenDenGespeichertenWertUngerundet) {
    // 1000,10 and 250,10 come back from the file as stored (40 significant bits); the sum is
    // held the same way and shown with 15 digits, not rounded to cents
    satz(7, 2016, 1, 0, 2000, 0, 1000.10L);
    satz(7, 2016, 2, 0, 2000, 0, 250.10L);
    monat(3, "2000");
    berechnen();
    EXPECT_EQ(m.text(PF::SummeSonderZlgEdit), QStringLiteral("1250,19999999925"));
    EXPECT_EQ(m.text(PF::JahressechstelEdit), QStringLiteral("4000"));
}

TEST_F(JahressechstelDatei, DezemberMitUnterjaehrigemEintritt) {
    // Eight months from April to November plus December make nine: 9 x 3000,25 / 9 x 2 = 6000,5.
    for (int k = 4; k <= 11; ++k) satz(7, 2016, k, 0, 3000.25L);
    monat(12, "3000,25");
    berechnen();
    EXPECT_EQ(m.text(PF::JahressechstelEdit), QStringLiteral("6000,5"));   // 9 months averaged
}

TEST_F(JahressechstelDatei, JaennerLiestKeineDateiUndFehlendeDateiIstEinFehler) {
    monat(1, "1500");
    QFile::remove(pfad(QStringLiteral("FIRMA.ABR")));
    berechnen();   // no payroll file at all: January needs none
    // Only this month counts: 1500 x 2.
    EXPECT_EQ(m.text(PF::JahressechstelEdit), QStringLiteral("3000"));

    monat(2, "1500");
    try {
        berechnen();
        FAIL() << "keine Ausnahme";
    } catch (const EAFehler& e) {
        // The code the test expects when the payroll file is missing in February.
        EXPECT_EQ(e.code(), 103);
    }
}

TEST_F(JahressechstelDatei, RechnungSpeichertNichts) {
    satz(7, 2016, 1, 0, 2000);
    const QByteArray vorher = lesen(QStringLiteral("FIRMA.ABR"));
    monat(2, "0");
    m.setText(PF::GehaltEdit, QStringLiteral("2000"));
    // The whole calculation runs; the sixth is (2000 + 2000) / 2 x 2 = 4000, with this month's
    // gross built from the salary.
    AbrechnungBerechnen(m);
    EXPECT_EQ(m.text(PF::JahressechstelEdit), QStringLiteral("4000"));
    // The file's bytes are unchanged, and no other file appears in the folder.
    EXPECT_EQ(lesen(QStringLiteral("FIRMA.ABR")), vorher);
    EXPECT_EQ(dateien(), QStringList{QStringLiteral("FIRMA.ABR")});
}

} // namespace
