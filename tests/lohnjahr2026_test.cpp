// A clerk's year 2026, end to end and headless: two employers (Upper Austria and Vienna) created,
// their employees entered and saved through the employee window's model, January to December
// computed with "Berechnen" (13th salary in June, 14th in November), then the payslips, the wage
// accounts, the transfer list, the SEPA file and the monthly wage tax / DB / DZ report written
// from the stored records. Every amount is the law's of 2026:
// - SV 18,07 % of the salary (Vienna 18,32 %: housing fund 0,75 % each side), 17,07 % of a
//   special payment, the monthly ceiling 6.930 and the special payments' ceiling 13.860 a year;
// - the apprentice's AV 1,15 % falls away up to a base of 2.225; a marginal employee pays none;
// - wage tax (tariff(12 x base - 132) - VAB 496 - commuter euro) / 12, to a tenth of a cent,
//   then to the cent, the Familienbonus Plus (166,68 a child up to the month of the 18th
//   birthday, 58,34 after) off it; special payments: 620 free, then 6 %, none while the sixth stays at or below 2.615;
// - the published example: a salary of 3.000,00 outside Vienna gives SV 542,10, wage tax 283,82.
#include "editions/Ausgabeparameter.h"
#include "payroll/Abrechnungsdaten.h"
#include "payroll/Berechnen.h"
#include "payroll/Dienstnehmer.h"
#include "payroll/Familienbonus.h"
#include "platform/Ereignis.h"
#include "platform/Shell.h"
#include "reports/Beitragsgrundlagenmeldung.h"
#include "reports/Druckdispatcher.h"
#include "reports/LohnzettelELDA.h"
#include "reports/Sepa.h"
#include "output/Berichtskopien.h"
#include "store/Abrechnungsdatensatz.h"
#include "store/Dienstgeber.h"
#include "store/Dienstgeberdatensatz.h"
#include "store/EldaLauf.h"
#include "store/Globale.h"
#include "store/Text1252.h"
#include "store/Zahlen.h"
#include "support/Arbeitsordner.h"
#include "support/StilleDialoge.h"

#include <QDir>
#include <QFileInfo>
#include <map>

namespace {

using A = Abrechnungsdatensatz;

QString T(const char* s) { return QString::fromUtf8(s); }
QString betrag(long double w) { return FestkommaText(w, 10, 2); }

struct Mitarbeiter {
    const char* kennung;
    const char *vorname, *name, *gruppe, *stellung, *gehalt, *iban;
    bool umlagen;  // KU, WF and IE
    bool geringfuegig;
};

// Anna is carried over from the old edition's employee file with the 2016 group D1
const Mitarbeiter Anna{"OOE", "Anna", "Berger", "D1", "3", "7400,00", "AT611904300234573201", true, false};
const Mitarbeiter Clemens{"OOE", "Clemens", "Huber", "B002", "3", "3000,00", "AT483200000012345864", true, false};
const Mitarbeiter Lukas{"OOE", "Lukas", "Lehner", "B044", "1", "1200,00", "AT022050302101023600", false, false};
const Mitarbeiter Bernd{"WIEN", "Bernd", "Wagner", "B002", "3", "3000,00", "AT311200000012345678", true, false};
const Mitarbeiter Gerda{"WIEN", "Gerda", "Klein", "B030", "3", "500,00", "AT401400000000012345", false, true};

class Lohnjahr2026 : public Arbeitsordner {
protected:
    void SetUp() override {
        Arbeitsordner::SetUp();
        ParameterSetzen(Ausgabe2026);
        zeit.stellen(QDateTime(QDate(2026, 1, 28), QTime(9, 0)));
        shellSetzen(&sh);
        BerichtDatei = T("kalm.doc");
        ExportFuerExcel = false;
        AbrechnungGeladen = false;
        TeilGehaltTage = T("30");
        befehle.dienstnehmerPruefen = [this] { return verwaltung.DienstnehmerPruefen(); };
        verwaltung.abrechnungsfelderLeeren = [this] { AbrechnungsfelderLeeren(m); };
        verwaltung.abrechnungLaden = [this] { AbrechnungLaden(m); };
    }
    void TearDown() override {
        Familie() = {};
        shellSetzen(nullptr);
        ParameterSetzen(Ausgabe2016);
        Dienstgeberangaben = DienstgeberTexte{};
        Arbeitsordner::TearDown();
    }

    // "neuen Dienstgeber anlegen", then its data: name and address
    void dienstgeberAnlegen(const char* kennung, const char* name, int plz, const char* ort) {
        dlg.nachricht(T("Der Dienstgeber ") + T(kennung) + T(". wurde angelegt und zur Bearbeitung ausgewählt"));
        ASSERT_EQ(DienstgeberAnlegen(T(kennung)), DienstgeberAngelegt);
        Dienstgeberdatensatz s;
        s.setName(T(name));
        s.setStrasse(T("Hauptplatz 1"));
        s.setLand(T("A"));
        s.setPlz(plz);
        s.setOrt(T(ort));
        ASSERT_TRUE(DienstgeberSpeichern(s));
    }
    void dienstgeberWaehlen(const char* kennung) {
        Dienstgeberkennung = T(kennung);
        DienstgeberdatenLaden();
    }

    // "Neu", the master data typed in, "Speichern"
    std::int32_t einstellen(const Mitarbeiter& d, const Familiendaten& familie = {}, const char* svnr = "0000010190",
                            const char* eintritt = "01.01.2026") {
        dienstgeberWaehlen(d.kennung);
        verwaltung.Neu();
        m.setText(PF::FamNameEdit, T(d.name));
        m.setText(PF::VornameEdit, T(d.vorname));
        m.setText(PF::SVNrEdit, T(svnr));
        m.setText(PF::StrasseEdit, T("Gasse 2"));
        m.setText(PF::PLZEdit, T("4020"));
        m.setText(PF::OrtEdit, T("Linz"));
        m.setText(PF::BankEdit, T("OBKLAT2LXXX"));
        m.setText(PF::BankKtoNrEdit, T(d.iban));
        m.setText(PF::SozialeStellungEdit, T(d.stellung));
        m.setText(PF::EintrittsDatumEdit, T(eintritt));
        m.setText(PF::BeitragsgruppeComboBox, T(d.gruppe));
        m.setText(PF::GehaltEdit, T(d.gehalt));
        for (PF f : {PF::KU, PF::WF, PF::IE}) m.setAngehakt(f, d.umlagen);
        m.setAngehakt(PF::GeringfCheckBox, d.geringfuegig);
        m.setAngehakt(PF::TeilzeitCheckBox, d.geringfuegig);
        m.setAngehakt(PF::AMPFGautoCheckBox, true);
        m.setAngehakt(PF::BMVGcheckBox, true);
        m.setAngehakt(PF::BMVGberechnenCheckBox, true);
        Familie() = familie;
        if (familie.pendlerKm > 0) {
            m.setText(PF::NormArbeitszeitEdit, T("58,00"));  // small Pendlerpauschale, 20 to 40 km
            m.setAngehakt(PF::CheckBox32, true);
        }
        const std::int32_t nr = m.ganzzahl(PF::PersNrEdit);
        dlg.nachricht(T("Datensatz wurde hinzugefügt!"));
        Ausfuehren([&] { verwaltung.Speichern(); });
        return nr;
    }

    // the month of every employee of the employer: chosen, loaded, the special payment typed in,
    // "Berechnen"
    void monatBerechnen(const char* kennung, int monat, const std::vector<std::int32_t>& nummern) {
        dienstgeberWaehlen(kennung);
        m.setText(PF::JahrComboBox, T("2026"));
        m.setText(PF::MonatComboBox, QString::number(monat));
        // the November hint once a year and run, whichever employer comes first
        if (monat == 11 && !eCardHinweisGezeigt) {
            dlg.nachricht(T("Hinweis: Mit der Abrechnung November ist das Service-Entgelt für die e-card zu "
                            "verrechnen (ausgen. geringf. Beschäftigte u.a.)"));
            eCardHinweisGezeigt = true;
        }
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

    // the stored records of the employer, by personnel number and month (main payroll)
    std::map<std::pair<int, int>, A> saetze(const char* kennung) const {
        const QByteArray b = lesen(T(kennung) + T(".ABR"));
        std::map<std::pair<int, int>, A> l;
        for (int i = 0; i + A::Groesse <= b.size(); i += A::Groesse) {
            A a{Datensatz(b.mid(i, A::Groesse))};
            l.insert_or_assign(std::pair{int(a.PersNr()), int(a.Monat())}, a);
        }
        return l;
    }
    QString arbeitsdatei() const { return aus1252(lesen(T("kalm.doc"))); }

    PersFormModell m;
    Dienstnehmerverwaltung verwaltung{m};
    PersFormBefehle befehle{m};
    ShellAufzeichnung sh;
    bool eCardHinweisGezeigt = false;
};

}  // namespace

TEST_F(Lohnjahr2026, EinJahrZweiDienstgeber) {
    dienstgeberAnlegen("OOE", "Berger Handel GmbH", 4020, "Linz");
    dienstgeberAnlegen("WIEN", "Wagner Büro GmbH", 1100, "Wien");

    // two children, the elder turning 18 in May 2026; 30 km one way, every working day
    Familiendaten familie;
    Kind lena, max;
    lena.vorname = T("Lena");
    lena.geburtsdatum = QDate(2008, 5, 10);
    max.vorname = T("Max");
    max.geburtsdatum = QDate(2012, 9, 1);
    familie.kinder = {lena, max};
    familie.pendlerKm = 30;
    const std::int32_t anna = einstellen(Anna, familie);
    const std::int32_t clemens = einstellen(Clemens);
    const std::int32_t lukas = einstellen(Lukas);
    const std::int32_t bernd = einstellen(Bernd);
    const std::int32_t gerda = einstellen(Gerda);
    EXPECT_TRUE(dlg.vollstaendig()) << dlg.abweichungen().join(u'\n').toStdString();

    // the first "Berechnen" proposes B002 for the group D1, once
    dlg.frage(T("Die Beitragsgruppe \"D1\" gibt es seit 2019 nicht mehr. An ihre Stelle tritt die "
                "Beschäftigtengruppe \"B002\" (Angestellte). Soll sie für diesen Dienstnehmer übernommen werden?"),
              true);
    for (int monat = 1; monat <= 12; ++monat) {
        monatBerechnen("OOE", monat, {anna, clemens, lukas});
        monatBerechnen("WIEN", monat, {bernd, gerda});
    }
    EXPECT_TRUE(dlg.vollstaendig()) << dlg.abweichungen().join(u'\n').toStdString();

    const auto ooe = saetze("OOE");
    const auto wien = saetze("WIEN");
    ASSERT_EQ(ooe.size(), 36u);
    ASSERT_EQ(wien.size(), 24u);
    // the group taken over is the employee's from then on
    for (const auto& [schluessel, a] : ooe)
        if (schluessel.first == anna) {
            EXPECT_EQ(a.text("Beitragsgruppe"), T("B002")) << schluessel.second;
        }

    // the months as the law gives them (SV, wage tax of regular pay after the credits, fixed-rate
    // tax of the special payment, net; Familienbonus Plus and commuter euro taken off)
    // (each employer numbers its employees from 1)
    struct Monat {
        const char* wer;
        const std::map<std::pair<int, int>, A>* saetze;
        std::int32_t nr;
        std::vector<int> monate;
        const char *sv, *lst, *lstSZ, *netto, *bonus, *pendlereuro;
    };
    const std::vector<int> laufend{1, 2, 3, 4, 5, 7, 8, 9, 10, 12};
    const Monat erwartet[] = {
        // 7.400: SV on the ceiling 6.930 x 18,07 % = 1.252,25; tax base 7.400 - 1.252,25 - 58 =
        // 6.089,75, annual 72.945: 19.593,20 + 48 % of 2.580 - 496 = 20.335,60, less 180 commuter
        // euro: 1.679,63 a month; less 2 x 166,68 up to May (Lena's 18th birthday), then
        // 166,68 + 58,34
        {"Anna Jaenner", &ooe, anna, {1, 2, 3, 4, 5}, "1252,25", "1346,27", "0,00", "4801,48", "333,36", "15,00"},
        {"Anna", &ooe, anna, {7, 8, 9, 10, 12}, "1252,25", "1454,61", "0,00", "4693,14", "225,02", "15,00"},
        // 13th: SV 17,07 % of 7.400 = 1.263,18; (7.400 - 1.263,18 - 620) x 6 % = 331,01
        {"Anna Juni", &ooe, anna, {6}, "2515,43", "1454,61", "331,01", "10498,95", "225,02", "15,00"},
        // 14th: SV only up to the year's ceiling 13.860: 6.460 x 17,07 % = 1.102,72;
        // (7.400 - 1.102,72) x 6 % = 377,84
        {"Anna November", &ooe, anna, {11}, "2354,97", "1454,61", "377,84", "10612,58", "225,02", "15,00"},
        // the published example: 3.000,00 gives SV 542,10 and wage tax 283,82
        {"Clemens", &ooe, clemens, laufend, "542,10", "283,82", "0,00", "2174,08", "0,00", "0,00"},
        // SV 512,10; (3.000 - 512,10 - 620) x 6 % = 112,07, then (3.000 - 512,10) x 6 % = 149,27
        {"Clemens Juni", &ooe, clemens, {6}, "1054,20", "283,82", "112,07", "4549,91", "0,00", "0,00"},
        {"Clemens November", &ooe, clemens, {11}, "1054,20", "283,82", "149,27", "4512,71", "0,00", "0,00"},
        // apprentice: 13,07 % less the whole AV 1,15 % up to 2.225 = 11,92 %; no tax on the
        // special payments, whose sixth (2.400) stays below the exemption limit 2.615
        {"Lukas", &ooe, lukas, laufend, "143,04", "0,00", "0,00", "1056,96", "0,00", "0,00"},
        {"Lukas Sonderzahlung", &ooe, lukas, {6, 11}, "286,08", "0,00", "0,00", "2113,92", "0,00", "0,00"},
        // Vienna: 18,32 % = 549,60; base 2.450,40, annual 29.272,80: 3.874,84 - 496 = 281,57
        {"Bernd", &wien, bernd, laufend, "549,60", "281,57", "0,00", "2168,83", "0,00", "0,00"},
        // no housing fund on special payments, in Vienna neither
        {"Bernd Juni", &wien, bernd, {6}, "1061,70", "281,57", "112,07", "4544,66", "0,00", "0,00"},
        {"Bernd November", &wien, bernd, {11}, "1061,70", "281,57", "149,27", "4507,46", "0,00", "0,00"},
        // marginal: no SV, no tax (the sixth 1.000 below the exemption limit)
        {"Gerda", &wien, gerda, laufend, "0,00", "0,00", "0,00", "500,00", "0,00", "0,00"},
        {"Gerda Sonderzahlung", &wien, gerda, {6, 11}, "0,00", "0,00", "0,00", "1000,00", "0,00", "0,00"},
    };
    for (const Monat& e : erwartet) {
        const auto& saetzeDesDG = *e.saetze;
        for (int monat : e.monate) {
            SCOPED_TRACE(std::string(e.wer) + " " + std::to_string(monat));
            const auto it = saetzeDesDG.find({e.nr, monat});
            ASSERT_NE(it, saetzeDesDG.end());
            const A& a = it->second;
            auto gleich = [](long double wert, const char* soll) { EXPECT_EQ(betrag(wert).toStdString(), soll); };
            gleich(a.zahl("SV_AbzGes"), e.sv);
            gleich(a.zahl("LohnsteuerBetrag"), e.lst);
            gleich(a.zahl("LstSZ"), e.lstSZ);
            gleich(a.zahl("NettoBetrag"), e.netto);
            gleich(a.gleitzahl(A::OffFamilienbonus), e.bonus);
            gleich(a.gleitzahl(A::OffPendlereuro), e.pendlereuro);
        }
    }
    // the contribution bases: the month's ceiling 6.930, the year's 13.860 of special payments
    EXPECT_EQ(betrag(ooe.at({anna, 1}).zahl("SVBeitragsgrundlage")), T("6930,00"));
    EXPECT_EQ(betrag(ooe.at({anna, 6}).zahl("SVBeitragsGrundlageSonderzahlung")), T("7400,00"));
    EXPECT_EQ(betrag(ooe.at({anna, 11}).zahl("SVBeitragsGrundlageSonderzahlung")), T("6460,00"));
    // the marginal employee's employer: accident insurance 1,1 %; no flat levy while the month's
    // general contribution base (special payments not counted, § 53a (3) ASVG) stays below
    // 826,65, also in June with the 13th
    for (int monat : {1, 6}) EXPECT_EQ(betrag(wien.at({gerda, monat}).zahl("DGAnteil")), T("1,10")) << monat;

    // ---- the reports, from the stored records ----
    const Berichtsschreiber w = StandardBerichtsschreiber();
    Berichtsoptionen o;
    o.AbfrageJahrEdit = T("2026");
    // the lines of the work file with their blanks squeezed, so columns do not matter
    auto zeilen = [this] {
        QStringList l;
        for (const QString& z : arbeitsdatei().split(u'\n')) l << z.simplified();
        return l;
    };
    auto summe = [](const std::map<std::pair<int, int>, A>& l, int monat, const char* feld) {
        long double s = 0;
        for (const auto& [schluessel, a] : l)
            if (monat == 0 || schluessel.second == monat) s += a.zahl(feld);
        return s;
    };
    auto punkt = [](long double b) { return FestkommaText(b, 10, 2).replace(u',', u'.'); };

    dienstgeberWaehlen("OOE");
    // Anna's payslips: the tariff tax, the commuter euro and Familienbonus Plus taken off it
    w.Lohnabrechnung(T("OOE"), T("ABR"), 1, 1, 2026, anna, o);
    for (const char* z : {"Pendlerpauschale: 58.00", "Lohnsteuer lt. Tarif: 1694.63", "Pendlereuro: -15.00",
                          "Familienbonus Plus: -333.36", "Lohnsteuerbetrag lfd: 1346.27", "NettoBetrag: 4801.48"})
        EXPECT_TRUE(zeilen().contains(T(z))) << z << '\n' << arbeitsdatei().toStdString();
    w.Lohnabrechnung(T("OOE"), T("ABR"), 6, 6, 2026, anna, o);
    for (const char* z : {"Familienbonus Plus: -225.02", "SV-Beitragsgrundlage SZ: 7400.00",
                          "Lohnsteuerbetrag Sonderzahlg.: 331.01", "Auszahlungsbetrag: 10498.95"})
        EXPECT_TRUE(zeilen().contains(T(z))) << z << '\n' << arbeitsdatei().toStdString();

    // her wage account: the months' credits and the year's sums (5 x 333,36 + 7 x 225,02);
    // the year's payout is the records'
    w.Lohnkonten(T("OOE"), T("ABR"), 1, 12, 2026, anna, 0, o);
    {
        const QStringList l = zeilen();
        EXPECT_TRUE(l.contains(T("1 15.00 333.36")));
        EXPECT_TRUE(l.contains(T("6 15.00 225.02")));
        EXPECT_TRUE(l.contains(T("180.00 3241.94"))) << arbeitsdatei().toStdString();
        long double aus = 0;
        for (int monat = 1; monat <= 12; ++monat) aus += ooe.at({anna, monat}).zahl("Auszahlungsbetrag");
        EXPECT_TRUE(l.contains(T("0.00 0.00 0.00 0.00 ") + punkt(aus))) << punkt(aus).toStdString();
    }

    for (const char* kennung : {"OOE", "WIEN"}) {
        dienstgeberWaehlen(kennung);
        const auto& l = QLatin1String(kennung) == QLatin1String("OOE") ? ooe : wien;
        const long double dz = QLatin1String(kennung) == QLatin1String("OOE") ? 0.31L : 0.36L;
        for (int monat : {1, 6, 11}) {
            SCOPED_TRACE(std::string(kennung) + " " + std::to_string(monat));
            const long double auszahlung = summe(l, monat, "Auszahlungsbetrag");
            // the transfer list pays what the records pay out
            w.Ueberweisungsliste(T(kennung), T("ABR"), monat, monat, 2026, 0, 0, 0, o);
            EXPECT_TRUE(zeilen().contains(T("Gesamt: ") + punkt(auszahlung)));
            // the SEPA file likewise, to the cent, each payee as his record
            const SepaAuswahl auswahl{T(kennung), 2026, monat, 0, 0};
            const SepaListe liste = SepaListeLesen(auswahl);
            EXPECT_TRUE(liste.ausgelassen.empty());
            std::int64_t cent = 0;
            for (const SepaUeberweisung& u : liste.ueberweisungen) {
                cent += u.cent;
                EXPECT_EQ(u.cent, std::llround(double(l.at({u.persNr, monat}).zahl("Auszahlungsbetrag")) * 100));
            }
            EXPECT_EQ(cent, std::llround(double(auszahlung) * 100));
            const QByteArray xml = SepaXML(liste, auswahl, {T("Dienstgeber"), T("AT611904300234573201"), {}},
                                           QDate(2026, monat, 28), QDateTime(QDate(2026, monat, 27), QTime(9, 0)));
            EXPECT_TRUE(xml.contains("<CtrlSum>" + punkt(auszahlung).toLatin1() + "</CtrlSum>"));
            // the month's wage tax, DB 3,7 % and DZ of the province on the whole gross pay
            const long double brutto = summe(l, monat, "BruttoGesamt");
            const long double lst = summe(l, monat, "LstGesamt");
            w.LohnsteuerDBDZ(T(kennung), T("ABR"), monat, monat, 2026, 3.7L, dz, 3, 0, 0, 0, 0, false, o);
            const QStringList z = zeilen();
            EXPECT_TRUE(z.contains(T("DB 3.70 % von ") + punkt(brutto) + T(" = ") + punkt(brutto * 3.7L / 100)))
                << arbeitsdatei().toStdString();
            EXPECT_TRUE(z.contains(T("DZ ") + punkt(dz) + T(" % von ") + punkt(brutto) + T(" = ") +
                                   punkt(brutto * dz / 100)));
            EXPECT_TRUE(z.contains(T("Lohnsteuer: ") + punkt(lst)));
        }
    }
    // June in Upper Austria: gross 2 x (7.400 + 3.000 + 1.200) = 23.200, of which DB 3,7 % =
    // 858,40; wage tax 1.454,61 + 331,01 (Anna) + 283,82 + 112,07 (Clemens) = 2.181,51
    EXPECT_EQ(punkt(summe(ooe, 6, "LstGesamt")), T("2181.51"));
    EXPECT_EQ(punkt(summe(ooe, 6, "BruttoGesamt") * 3.7L / 100), T("858.40"));
}

// A sole earner: "Anzahl Kinder" carries the credit (612 for one child, 828 for two), the children
// list the bonus. "Berechnen" proposes the list's count when the two disagree; "Nein" computes
// with the count as entered;
// the bonus of two children (333,36) is more than the tax left, which becomes 0.
// 3.000,00: annual tax 3.901,84 - 496 - 612 = 2.793,84, a month 232,82; with 828: 214,82.
TEST_F(Lohnjahr2026, AlleinverdienerMitKinderliste) {
    dienstgeberAnlegen("OOE", "Berger Handel GmbH", 4020, "Linz");
    Familiendaten familie;
    Kind a, b;
    a.geburtsdatum = QDate(2015, 3, 1);
    b.geburtsdatum = QDate(2018, 6, 1);
    familie.kinder = {a, b};
    const std::int32_t nr = einstellen(Clemens, familie);
    Ausfuehren([&] { verwaltung.DienstnehmerAuswaehlen(nr); });
    m.setAngehakt(PF::Alleinverdiener, true);
    m.setText(PF::AnzahlKinderEdit, T("1"));
    dlg.frage(T("Im Feld \"Anzahl Kinder\" steht 1, in der Kinderliste stehen für 1/2026 2 Kinder mit "
                "Familienbeihilfe. Der Alleinverdiener- bzw. Alleinerzieherabsetzbetrag richtet sich nach "
                "\"Anzahl Kinder\". Soll \"Anzahl Kinder\" auf 2 gesetzt werden?"),
              false);
    m.setText(PF::JahrComboBox, T("2026"));
    m.setText(PF::MonatComboBox, T("1"));
    Ausfuehren([&] { befehle.BerechnenButonClick(); });
    EXPECT_TRUE(dlg.vollstaendig()) << dlg.abweichungen().join(u'\n').toStdString();
    EXPECT_EQ(m.text(PF::FamilienbonusEdit), T("232,82"));
    EXPECT_EQ(m.text(PF::LohnsteuerBetragEdit), T("0,00"));
    EXPECT_EQ(m.text(PF::NettoBetragEdit), T("2457,90"));

    // corrected: no question, the credit for two children
    m.setText(PF::AnzahlKinderEdit, T("2"));
    m.setText(PF::MonatComboBox, T("2"));
    Ausfuehren([&] { befehle.BerechnenButonClick(); });
    EXPECT_TRUE(dlg.vollstaendig()) << dlg.abweichungen().join(u'\n').toStdString();
    EXPECT_EQ(m.text(PF::FamilienbonusEdit), T("214,82"));
    EXPECT_EQ(m.text(PF::LohnsteuerBetragEdit), T("0,00"));
}

namespace {

// The records of a file of today's form read back: CR LF between records and none after the
// last, each record as long as its kind.
QList<QByteArray> eldaSaetze(const QByteArray& datei) {
    EXPECT_FALSE(datei.endsWith("\r\n"));
    EXPECT_FALSE(datei.contains("\r\n\r\n"));
    return datei.split('\n').size() == datei.count("\r\n") + 1 ? [&] {
        QList<QByteArray> l;
        for (QByteArray z : datei.split('\n')) {
            if (z.endsWith('\r')) z.chop(1);
            l << z;
        }
        return l;
    }()
                                                               : QList<QByteArray>{};
}
QString feld(const QByteArray& satz, int von, int breite) {
    return QString::fromLatin1(satz.mid(von - 1, breite)).trimmed();
}

// one employee's report as the file holds it
struct Gemeldet {
    QString name, gruppe;
    std::map<QString, std::int64_t> basen;               // VBTY -> cents
    std::map<QString, std::pair<std::int64_t, std::int64_t>> positionen;  // VPTY -> rate (1/1000 %), cents
    std::int64_t summe = 0;
};

}  // namespace

// March 2026 of one employer filed, and its year: a white-collar employee with two children, an
// apprentice, a marginal employee and one who left on 14 March, computed with "Berechnen"; the
// mBGM file read back against the records and the law's rates (T01 39,05 % for white-collar
// employees, 28,45 % for apprentices with A04 -1,15 % up to 2.225, the marginal employee only UV
// 1,1 % below 826,65, BV 1,53 % for all of them), the viewer's list, then the year's L16 file with the Familienbonus
// Plus block of both children (166,68 a month each, under 18 all year).
TEST_F(Lohnjahr2026, MaerzGemeldetUndJahreslohnzettel) {
    dienstgeberAnlegen("OOE", "Berger Handel GmbH", 4020, "Linz");
    Familiendaten familie;
    Kind lea, tim;
    lea.familienname = tim.familienname = T("Huber");
    lea.vorname = T("Lea");
    lea.geburtsdatum = QDate(2015, 3, 1);
    lea.svnr = T("1231010315");  // check digits by the weights 3 7 9 . 5 8 4 2 1 6
    tim.vorname = T("Tim");
    tim.geburtsdatum = QDate(2018, 6, 1);
    tim.svnr = T("1233010618");
    familie.kinder = {lea, tim};
    const Mitarbeiter angestellte{"OOE", "Clara", "Huber", "B002", "3", "4000,00", "AT483200000012345864", true, false};
    const Mitarbeiter lehrling{"OOE", "Lukas", "Lehner", "B044", "1", "1200,00", "AT022050302101023600", false, false};
    const Mitarbeiter geringfuegig{"OOE", "Gerda", "Klein", "B030", "3", "500,00", "AT401400000000012345", false, true};
    const Mitarbeiter ausgetreten{"OOE", "Dora", "Müller", "B002", "3", "3000,00", "AT311200000012345678", true, false};
    const std::int32_t clara = einstellen(angestellte, familie, "1237010180");
    const std::int32_t lukas = einstellen(lehrling, {}, "1245010180");
    const std::int32_t gerda = einstellen(geringfuegig, {}, "1253010180");
    const std::int32_t dora = einstellen(ausgetreten, {}, "1261010180", "01.01.2026-14.03.2026");
    EXPECT_TRUE(dlg.vollstaendig()) << dlg.abweichungen().join(u'\n').toStdString();
    // leaving on 14 March: "Berechnen" settles the month by its 14 calendar days and says so
    dlg.nachricht(T("Austritt am 14.03.2026: Dieser Monat wird nach Kalendertagen abgerechnet (14 Tage: Lohnsteuer "
                    "nach dem Tagestarif, SV-Tage 14). Erfassen Sie bitte das Teilgehalt für diese Tage (Rechner "
                    "\"Teilgehalt\"); nach Kalendertagen wären es 14/31 von 3.000,00 = 1.354,84."));
    for (int monat = 1; monat <= 12; ++monat)
        monatBerechnen("OOE", monat,
                       monat <= 3 ? std::vector<std::int32_t>{clara, lukas, gerda, dora}
                                  : std::vector<std::int32_t>{clara, lukas, gerda});
    EXPECT_TRUE(dlg.vollstaendig()) << dlg.abweichungen().join(u'\n').toStdString();
    const auto l = saetze("OOE");
    ASSERT_EQ(l.size(), 39u);

    // the employer's filing data
    dienstgeberWaehlen("OOE");
    Dienstgeberangaben.Bank = T("12345");
    Dienstgeberangaben.VersTraegerCode = T("11");
    Dienstgeberangaben.Telefon3 = T("123456789");
    Dienstgeberangaben.Telefon2 = T("lohn@berger.at");
    Dienstgeberangaben.Fax1 = T("123/4561");
    Dienstgeberangaben.Notiz = T("7");
    const DienstgeberTexte richtig = Dienstgeberangaben;

    // ---- the mBGM of March ----
    zeit.stellen(QDateTime(QDate(2026, 4, 10), QTime(9, 0)));
    const Mbgm::Monatsdaten d = Mbgm::MonatLesen(T("OOE"), T("ABR"), 3, 2026, 0, T("20260410090000"));
    EXPECT_TRUE(d.ausgelassen.empty());
    EXPECT_TRUE(d.dienstgeber.empty());
    ASSERT_EQ(d.paket.meldungen.size(), 4u);
    // a planted fault: without the contribution account no file at all
    Dienstgeberangaben.Telefon3.clear();
    EXPECT_FALSE(Mbgm::MonatLesen(T("OOE"), T("ABR"), 3, 2026, 0, T("20260410090000")).dienstgeber.empty());
    Dienstgeberangaben = richtig;

    Berichtsoptionen o;
    dlg.frage(EldaGeschriebenFrage(T("ELDA/OOE202603.MB"), BeitragsgrundlagenmeldungFrage()), false);
    EXPECT_FALSE(BerichtBeitragsgrundlagenmeldung(T("OOE"), T("ABR"), 3, 2026, 0, o, [] { return true; }));
    EXPECT_TRUE(dlg.vollstaendig()) << dlg.abweichungen().join(u'\n').toStdString();
    const QByteArray mb = lesen(T("ELDA/OOE202603.MB"));
    const QList<QByteArray> s = eldaSaetze(mb);
    ASSERT_GE(s.size(), 4);
    const std::map<QByteArray, int> laengen = {{"00", 326}, {"99", 326}, {"PS", 305}, {"PE", 305}, {"G1", 326},
                                                {"T1", 42},  {"BS", 33},  {"V1", 42}};
    std::vector<Gemeldet> gemeldet;
    QString basis;
    std::int64_t gesamt = 0;
    for (int i = 0; i < s.size(); ++i) {
        const QByteArray art = s[i].left(2);
        ASSERT_TRUE(laengen.count(art)) << art.constData();
        EXPECT_EQ(s[i].size(), laengen.at(art)) << art.constData();
        EXPECT_EQ(feld(s[i], 3, 7).toInt(), i + 1);  // numbered from 1 without a gap
        if (art == "G1") {
            gemeldet.push_back({});
            gemeldet.back().name = feld(s[i], 151, 70);
            gemeldet.back().summe = feld(s[i], 291, 11).toLongLong();
            gesamt += gemeldet.back().summe;
        } else if (art == "T1") {
            gemeldet.back().gruppe = feld(s[i], 21, 4);
        } else if (art == "BS") {
            basis = feld(s[i], 21, 2);
            gemeldet.back().basen[basis] = feld(s[i], 23, 11).toLongLong();
        } else if (art == "V1") {
            const std::int64_t satz = feld(s[i], 25, 6).toLongLong() * (s[i][23] == '-' ? -1 : 1);
            const std::int64_t cent = feld(s[i], 32, 11).toLongLong() * (s[i][30] == '-' ? -1 : 1);
            gemeldet.back().positionen[basis + T(":") + feld(s[i], 21, 3)] = {satz, cent};
        }
    }
    EXPECT_EQ(s.first().left(2), "00");
    EXPECT_EQ(s.last().left(2), "99");
    EXPECT_EQ(feld(s.last(), 21, 6).toInt(), s.size());
    EXPECT_EQ(feld(s.last(), 33, 60), T("lohn@berger.at"));
    EXPECT_EQ(feld(s[1], 300, 6).toInt(), 4);                 // PS: four reports
    EXPECT_EQ(feld(s[1], 289, 11).toLongLong(), gesamt);      // and their sum
    EXPECT_TRUE(mb.contains("M\xFCller"));                   // ISO-8859-15
    ASSERT_EQ(gemeldet.size(), 4u);

    const auto cent = [](long double w) { return std::int64_t(std::llround(double(w) * 100)); };
    const auto wer = [&](const char* name) -> const Gemeldet& {
        for (const Gemeldet& g : gemeldet)
            if (g.name == T(name)) return g;
        ADD_FAILURE() << name;
        return gemeldet.front();
    };
    // each report's group and base are the month's record's, its sum the positions'
    for (const auto& [name, nr] : std::vector<std::pair<const char*, std::int32_t>>{
             {"Huber", clara}, {"Lehner", lukas}, {"Klein", gerda}, {"Müller", dora}}) {
        SCOPED_TRACE(name);
        const Gemeldet& g = wer(name);
        const A& a = l.at({nr, 3});
        EXPECT_EQ(g.gruppe, a.text("Beitragsgruppe"));
        EXPECT_EQ(g.basen.at(T("AB")), cent(a.zahl("SVBeitragsgrundlage")));
        std::int64_t summe = 0;
        for (const auto& [typ, p] : g.positionen) summe += p.second;
        EXPECT_EQ(g.summe, summe);
    }
    // the law's rates on the bases
    const Gemeldet& c = wer("Huber");
    EXPECT_EQ(c.basen.at(T("AB")), 400000);
    EXPECT_EQ(c.positionen.at(T("AB:T01")), (std::pair<std::int64_t, std::int64_t>{39050, 156200}));  // 4.000 x 39,05 %
    EXPECT_EQ(c.positionen.at(T("BV:V01")).second, 6120);  // BV 1,53 % of 4.000
    const Gemeldet& k = wer("Lehner");
    EXPECT_EQ(k.gruppe, T("B044"));
    EXPECT_EQ(k.positionen.at(T("AB:T01")), (std::pair<std::int64_t, std::int64_t>{28450, 34140}));  // 1.200 x 28,45 %
    EXPECT_EQ(k.positionen.at(T("AB:A04")), (std::pair<std::int64_t, std::int64_t>{-1150, -1380}));   // AV falls away
    const Gemeldet& g = wer("Klein");
    EXPECT_EQ(g.basen.at(T("AB")), 50000);
    std::int64_t ab = 0;
    for (const auto& [typ, p] : g.positionen)
        if (typ.startsWith(T("AB:"))) ab += p.second;
    EXPECT_EQ(ab, 550);                                   // UV 1,1 % of 500, no flat levy below 826,65
    EXPECT_EQ(g.positionen.at(T("BV:V01")).second, 765);  // BV 1,53 % of 500
    const Gemeldet& m3 = wer("Müller");
    EXPECT_EQ(m3.positionen.at(T("AB:T01")).second, (m3.basen.at(T("AB")) * 39050 + 50000) / 100000);

    // the viewer shows each report's figures
    const QString liste = arbeitsdatei();
    for (const char* z : {"Huber", "Lehner", "Klein", "Müller", "39,050 %", "1562,00", "341,40", "-13,80"})
        EXPECT_TRUE(liste.contains(T(z))) << z << '\n' << liste.toStdString();

    // ---- the year's L16 ----
    zeit.stellen(QDateTime(QDate(2027, 1, 15), QTime(9, 30, 5)));
    Berichtsoptionen j;
    j.AbfrageJahrEdit = T("2026");
    j.AbfrageMonatVonEdit = T("1");
    j.AbfrageMonatBisEdit = T("12");
    // a planted fault first: a tax number whose check digit is wrong stops the file
    Dienstgeberangaben.Fax1 = T("123/4560");
    dlg.frage(T("HINWEIS: Die Dienstgeberdaten würden bei der Übermittlung abgewiesen. DETAILS ANZEIGEN ?"), false)
        .nachricht(T("Es wurden keine ELDA-Daten erstellt."));
    LohnzettelELDA(T("OOE"), T("ABR"), 1, 1, 31, 12, 2026, 0, false, j);
    EXPECT_TRUE(dlg.vollstaendig()) << dlg.abweichungen().join(u'\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(T("ELDA/OOE20260112.LF")));
    Dienstgeberangaben = richtig;
    dlg.frage(EldaGeschriebenFrage(T("ELDA/OOE20260112.LF"), LohnzettelELDAFrage()), false);
    LohnzettelELDA(T("OOE"), T("ABR"), 1, 1, 31, 12, 2026, 0, false, j);
    EXPECT_TRUE(dlg.vollstaendig()) << dlg.abweichungen().join(u'\n').toStdString();
    const QByteArray lf = lesen(T("ELDA/OOE20260112.LF"));
    const QList<QByteArray> z = eldaSaetze(lf);
    ASSERT_EQ(z.size(), 7);  // 00, I1, four statements, 99
    EXPECT_EQ(z[0].left(2), "00");
    EXPECT_EQ(z[0].size(), 3500);
    EXPECT_EQ(z[0].mid(20, 10), "DMLF000001");
    EXPECT_EQ(z[1].left(2), "I1");
    EXPECT_EQ(z[1].size(), 1100);
    EXPECT_EQ(z[6].left(2), "99");
    EXPECT_EQ(feld(z[6], 21, 6).toInt(), 7);
    EXPECT_EQ(feld(z[6], 33, 60), T("lohn@berger.at"));
    int mitKindern = 0;
    for (int i = 2; i <= 5; ++i) {
        EXPECT_EQ(z[i].left(2), "L1");
        EXPECT_EQ(z[i].size(), 3500);
        if (z[i].mid(805, 3) != "J02") continue;
        ++mitKindern;
        // Familienbonus Plus: 2 x 12 x 166,68 = 4.000,32; both children the whole year in full
        EXPECT_EQ(z[i].mid(808, 11), "+0000400032");
        EXPECT_TRUE(z[i].contains("123101031501032015J  0112")) << z[i].mid(1500, 200).constData();
        EXPECT_TRUE(z[i].contains("123301061801062018J  0112"));
    }
    EXPECT_EQ(mitKindern, 1);
}
