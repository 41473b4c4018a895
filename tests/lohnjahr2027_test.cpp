// A clerk's year 2027, end to end and headless: one employer in Linz, its employees entered and
// saved through the employee window's model, January to December computed with "Berechnen" (13th
// salary in June, 14th in November), then the March mBGM read from the stored records. Every
// amount is the law's of 2027 (provisional where the insurers' values are):
// - SV 18,07 % of the salary, 17,07 % of a special payment; the provisional ceilings 7.410 a month
//   and 14.820 a year of special payments, met exactly (7.410,00) and passed by one cent (7.410,01);
// - the AV reduction by the start of the employment: an employment of 2020 at 2.300 pays AV 0,5 %
//   (2,45 % less), one from 1.2.2027 AV 1 % (1,95 % less); 3.000 pays the full 2,95 %;
// - wage tax (tariff 2027 (12 x base - 132) - VAB 508) / 12, to a tenth of a cent, then to the
//   cent; special payments: 620 free, then 6 %; the year-end check of the sixth for an employee
//   who joined in February;
// - the reduction codes of 2027 are not published: the mBGM leaves those employees out with the
//   reason and files the others.
#include "editions/Ausgabeparameter.h"
#include "payroll/Abrechnungsdaten.h"
#include "payroll/Berechnen.h"
#include "payroll/Dienstnehmer.h"
#include "payroll/Familienbonus.h"
#include "platform/Ereignis.h"
#include "reports/Beitragsgrundlagenmeldung.h"
#include "store/Abrechnungsdatensatz.h"
#include "store/Dienstgeber.h"
#include "store/Dienstgeberdatensatz.h"
#include "store/EldaLauf.h"
#include "store/Globale.h"
#include "store/Zahlen.h"
#include "support/Arbeitsordner.h"
#include "support/Testdienstgeber.h"

#include <map>

namespace {

using A = Abrechnungsdatensatz;

QString T(const char* s) { return QString::fromUtf8(s); }
std::string betrag(long double w) { return FestkommaText(w, 10, 2).toStdString(); }

struct Mitarbeiter {
    const char *name, *gehalt, *eintritt, *svnr;
};

class Lohnjahr2027 : public Arbeitsordner {
protected:
    void SetUp() override {
        Arbeitsordner::SetUp();
        ParameterSetzen(Ausgabe2027);
        zeit.stellen(QDateTime(QDate(2027, 1, 28), QTime(9, 0)));
        AbrechnungGeladen = false;
        TeilGehaltTage = T("30");
        befehle.dienstnehmerPruefen = [this] { return verwaltung.DienstnehmerPruefen(); };
        verwaltung.abrechnungsfelderLeeren = [this] { AbrechnungsfelderLeeren(m); };
        verwaltung.abrechnungLaden = [this] { AbrechnungLaden(m); };
        dlg.nachricht(T("Der Dienstgeber OOE. wurde angelegt und zur Bearbeitung ausgewählt"));
        DienstgeberEinrichten(T("OOE"), T("Berger Handel GmbH"), 4020, T("Linz"), T("Hauptplatz 1"), T("A"));
    }
    void TearDown() override {
        Familie() = {};
        ParameterSetzen(Ausgabe2016);
        Dienstgeberangaben = DienstgeberTexte{};
        Arbeitsordner::TearDown();
    }

    // "Neu", the master data typed in, "Speichern": a white-collar employee with KU, WF and IE
    std::int32_t einstellen(const Mitarbeiter& d) {
        verwaltung.Neu();
        m.setText(PF::FamNameEdit, T(d.name));
        m.setText(PF::VornameEdit, T("Eva"));
        m.setText(PF::SVNrEdit, T(d.svnr));
        m.setText(PF::StrasseEdit, T("Gasse 2"));
        m.setText(PF::PLZEdit, T("4020"));
        m.setText(PF::OrtEdit, T("Linz"));
        m.setText(PF::SozialeStellungEdit, T("3"));
        m.setText(PF::EintrittsDatumEdit, T(d.eintritt));
        m.setText(PF::BeitragsgruppeComboBox, T("B002"));
        m.setText(PF::GehaltEdit, T(d.gehalt));
        for (PF f : {PF::KU, PF::WF, PF::IE}) m.setAngehakt(f, true);
        m.setAngehakt(PF::AMPFGautoCheckBox, true);
        m.setAngehakt(PF::BMVGcheckBox, true);
        m.setAngehakt(PF::BMVGberechnenCheckBox, true);
        const std::int32_t nr = m.ganzzahl(PF::PersNrEdit);
        dlg.nachricht(T("Datensatz wurde hinzugefügt!"));
        Ausfuehren([&] { verwaltung.Speichern(); });
        return nr;
    }

    // the month of every employee: chosen, loaded, the special payment typed in, "Berechnen"
    void monatBerechnen(int monat, const std::vector<std::int32_t>& nummern) {
        m.setText(PF::JahrComboBox, T("2027"));
        m.setText(PF::MonatComboBox, QString::number(monat));
        if (monat == 11)
            dlg.nachricht(T("Hinweis: Mit der Abrechnung November ist das Service-Entgelt für die e-card zu "
                            "verrechnen (ausgen. geringf. Beschäftigte u.a.)"));
        Ausfuehren([&] { befehle.MonatComboBoxChange(); });
        for (std::int32_t nr : nummern) {
            Ausfuehren([&] { verwaltung.DienstnehmerAuswaehlen(nr); });
            if (monat == 6 || monat == 11) {
                m.setText(PF::SonderZlgComboBox, monat == 6 ? T("13. Gehalt") : T("14. Gehalt"));
                m.setText(PF::SonderzahlungEdit, m.text(PF::GehaltEdit));
            }
            Ausfuehren([&] { befehle.BerechnenButonClick(); });
        }
    }

    std::map<std::pair<int, int>, A> saetze() const {
        const QByteArray b = lesen(T("OOE.ABR"));
        std::map<std::pair<int, int>, A> l;
        for (int i = 0; i + A::Groesse <= b.size(); i += A::Groesse) {
            A a{Datensatz(b.mid(i, A::Groesse))};
            l.insert_or_assign(std::pair{int(a.PersNr()), int(a.Monat())}, a);
        }
        return l;
    }

    PersFormModell m;
    Dienstnehmerverwaltung verwaltung{m};
    PersFormBefehle befehle{m};
};

}  // namespace

TEST_F(Lohnjahr2027, EinJahrMitBeidenStaffelnUndDenObergrenzen) {
    // valid insurance numbers (check digit by the weights 3 7 9 . 5 8 4 2 1 6)
    const std::int32_t anna = einstellen({"Berger", "7410,00", "01.03.2020", "1237010180"});
    const std::int32_t berta = einstellen({"Mayr", "7410,01", "01.03.2020", "1245010180"});
    const std::int32_t clemens = einstellen({"Huber", "3000,00", "01.03.2020", "1253010180"});
    const std::int32_t emil = einstellen({"Lehner", "2300,00", "01.03.2020", "1261010180"});
    const std::int32_t dora = einstellen({"Wolf", "2300,00", "01.02.2027", "1288010180"});
    EXPECT_TRUE(dlg.vollstaendig()) << dlg.abweichungen().join(u'\n').toStdString();

    for (int monat = 1; monat <= 12; ++monat)
        monatBerechnen(monat, monat == 1 ? std::vector<std::int32_t>{anna, berta, clemens, emil}
                                         : std::vector<std::int32_t>{anna, berta, clemens, emil, dora});
    EXPECT_TRUE(dlg.vollstaendig()) << dlg.abweichungen().join(u'\n').toStdString();
    const auto l = saetze();
    ASSERT_EQ(l.size(), 59u);

    struct Monat {
        const char* wer;
        std::int32_t nr;
        std::vector<int> monate;
        const char *sv, *lst, *lstSZ, *szGrundlage, *av;
    };
    const std::vector<int> laufend{1, 2, 3, 4, 5, 7, 8, 9, 10, 12};
    const Monat erwartet[] = {
        // on the monthly ceiling 7.410 (provisional): 18,07 % = 1.338,99; tax base 6.071,01, a
        // year 72.720,12: 20.037,20 + 48 % of 760,12 - 508 = 19.894,06, a month 1.657,84
        {"Anna", anna, laufend, "1338,99", "1657,84", "0,00", "0,00", ""},
        // one cent above the monthly ceiling: the same contribution, the tax base a cent more
        {"Berta", berta, laufend, "1338,99", "1657,84", "0,00", "0,00", ""},
        // the 13th: 17,07 % of 7.410 = 1.264,89; (7.410 - 1.264,89 - 620) x 6 % = 331,51
        {"Anna Juni", anna, {6}, "2603,88", "1657,84", "331,51", "7410,00", ""},
        // the 14th reaches the year's ceiling 14.820 (provisional) exactly: all of it insured;
        // (7.410 - 1.264,89) x 6 % = 368,71
        {"Anna November", anna, {11}, "2603,88", "1657,84", "368,71", "7410,00", ""},
        {"Berta Juni", berta, {6}, "2603,88", "1657,84", "331,51", "7410,01", ""},
        // one cent above the year's ceiling: 14.820 - 7.410,01 = 7.409,99 insured
        {"Berta November", berta, {11}, "2603,88", "1657,84", "368,71", "7409,99", ""},
        // 3.000 above every step: 542,10; a year 29.362,80: 1.729 + 30 % of 6.871,80 - 508 =
        // 3.282,54, a month 273,545, to the cent 273,55
        {"Clemens", clemens, laufend, "542,10", "273,55", "0,00", "0,00", ""},
        // employed since 2020, 2.300 in the first step: AV 0,5 %, 15,62 % = 359,26; a year
        // 23.156,88: 1.729 + 30 % of 665,88 - 508 = 1.420,76, a month 118,40
        {"Emil", emil, laufend, "359,26", "118,40", "0,00", "0,00", "offen"},
        // the special payment in the same step: 14,62 % = 336,26; (2.300 - 336,26 - 620) x 6 % =
        // 80,62, then (2.300 - 336,26) x 6 % = 117,82
        {"Emil Juni", emil, {6}, "695,52", "118,40", "80,62", "2300,00", "offen"},
        {"Emil November", emil, {11}, "695,52", "118,40", "117,82", "2300,00", "offen"},
        // employed from 1.2.2027, 2.300: AV 1 %, 16,12 % = 370,76; a year 23.018,88: 1.729 + 30 %
        // of 527,88 - 508 = 1.379,36, a month 114,95
        {"Dora", dora, {2, 3, 4, 5, 7, 8, 9, 10}, "370,76", "114,95", "0,00", "0,00", "offen"},
        // December, the year-end check of the sixth: 11 months' 25.300 / 6 = 4.216,67 against
        // 4.600 of special payments; the 383,33 above it less their SV (15,12 %) = 325,37 taxed
        // with December's pay (tax base 2.254,61: 212,56), their 6 % (19,52) given back
        {"Dora Dezember", dora, {12}, "370,76", "212,56", "-19,52", "0,00", "offen"},
        // 15,12 % = 347,76; (2.300 - 347,76 - 620) x 6 % = 79,93, then (2.300 - 347,76) x 6 % = 117,13
        {"Dora Juni", dora, {6}, "718,52", "114,95", "79,93", "2300,00", "offen"},
        {"Dora November", dora, {11}, "718,52", "114,95", "117,13", "2300,00", "offen"},
    };
    for (const Monat& e : erwartet) {
        for (int monat : e.monate) {
            SCOPED_TRACE(std::string(e.wer) + " " + std::to_string(monat));
            const auto it = l.find({e.nr, monat});
            ASSERT_NE(it, l.end());
            const A& a = it->second;
            EXPECT_EQ(betrag(a.zahl("SV_AbzGes")), e.sv);
            EXPECT_EQ(betrag(a.zahl("LohnsteuerBetrag")), e.lst);
            EXPECT_EQ(betrag(a.zahl("LstSZ")), e.lstSZ);
            EXPECT_EQ(betrag(a.zahl("SVBeitragsGrundlageSonderzahlung")), e.szGrundlage);
            EXPECT_EQ(a.text("AMPFG_RueckVerrGruppe").trimmed(), T(e.av));
        }
    }
    EXPECT_EQ(betrag(l.at({berta, 1}).zahl("SVBeitragsgrundlage")), "7410,00");

    // ---- the March mBGM ----
    Dienstgeberangaben.Bank = T("12345");
    Dienstgeberangaben.VersTraegerCode = T("11");
    Dienstgeberangaben.Telefon3 = T("123456789");
    Dienstgeberangaben.Telefon2 = T("lohn@berger.at");
    Dienstgeberangaben.Fax1 = T("123/4561");
    Dienstgeberangaben.Notiz = T("7");
    zeit.stellen(QDateTime(QDate(2027, 4, 10), QTime(9, 0)));
    Mbgm::Monatsdaten d = Mbgm::MonatLesen(T("OOE"), T("ABR"), 3, 2027, 0, T("20270410090000"));
    EXPECT_TRUE(d.dienstgeber.empty());
    EXPECT_TRUE(d.ausgelassen.empty());
    const auto gemeldet = [&d] {
        std::vector<std::int32_t> l;
        for (const Mbgm::Meldung& m : d.paket.meldungen) l.push_back(m.persNr);
        return l;
    };
    // the amounts of every employee are known: the employer's and the employee's AV of Emil's
    // step 2,95 - 2,45 % and of Dora's 2,95 - 1,95 % on 2.300
    ASSERT_EQ(gemeldet(), (std::vector<std::int32_t>{anna, berta, clemens, emil, dora}));
    for (const auto& [nr, minderung] : {std::pair{emil, -2450}, std::pair{dora, -1950}}) {
        const Mbgm::Meldung& me = d.paket.meldungen[nr == emil ? 3 : 4];
        ASSERT_FALSE(me.bloecke.empty());
        const Mbgm::Basis& ab = me.bloecke[0].basen.at(0);
        EXPECT_EQ(ab.typ, T("AB"));
        EXPECT_EQ(ab.cent, 230000);
        ASSERT_EQ(ab.positionen.size(), 2u);
        EXPECT_EQ(ab.positionen[1].tausendstel, minderung) << nr;
    }
    // but the file files them only with their codes: both schedules' steps wait, with the reason
    Mbgm::OhneCodeAuslassen(d);
    EXPECT_EQ(gemeldet(), (std::vector<std::int32_t>{anna, berta, clemens}));
    EXPECT_EQ(d.paket.meldungen.size(), 3u);
    ASSERT_EQ(d.ausgelassen.size(), 2u);
    for (const Mbgm::Auslassung& a : d.ausgelassen) {
        EXPECT_TRUE(a.persNr == emil || a.persNr == dora) << a.persNr;
        EXPECT_EQ(a.grund, T("der Code dieser Stufe ist für 2027 noch nicht veröffentlicht (Codeliste E.32)"));
    }
}
