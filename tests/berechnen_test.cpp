// The compute command, the deletion of a payroll record and the period handlers of the
// employee window, headless with scripted dialogs: checks before any marker, the lock
// markers (refused under a present one, never left behind), the overwrite question, the
// negative net, an unreadable payroll file, and the partial payroll that always matches the
// data shown.
#include "editions/Ausgabeparameter.h"
#include "payroll/Abrechnung.h"
#include "payroll/Abrechnungsdaten.h"
#include "payroll/Berechnen.h"
#include "payroll/Lohnarten.h"
#include "platform/Ereignis.h"
#include "platform/Fehler.h"
#include "store/Abrechnungsdatei.h"
#include "store/Abrechnungsdatensatz.h"
#include "store/Globale.h"
#include "support/Abrechnungsordner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using A = Abrechnungsdatensatz;

const QString Sperre = QStringLiteral(
    "Die Daten dieses Mandanten werden gerade von einem anderen Anwender oder Prozess bearbeitet. Wenn die Daten "
    "länger nicht verfügbar sind, beenden Sie bitte alle anderen Lohn-Programme und wählen Sie im Hauptmenü: "
    "\"Extras / Lohndaten freigeben\"");
const QString Ueberschreiben = QStringLiteral("Wollen Sie die vorhandene Abrechnung wirklich neu berechnen und überschreiben?");
const QString Negativ = QStringLiteral(
    "Abrechnung mit negativem Nettobetrag kann nicht gespeichert werden. Wählen Sie vorherige Abrechnungen aus um "
    "diese ggf. zu korrigieren.");

class Berechnen : public Abrechnungsordner {
protected:
    void SetUp() override {
        Abrechnungsordner::SetUp();
        LetzterAbrechnungsmonat = 0;
        TeilGehaltTage = QStringLiteral("30");
        AbrechnungsfelderLeeren(m);  // also clears the program-wide wage-type rows
        m.setText(PF::MonatComboBox, QStringLiteral("3"));
        m.setText(PF::JahrComboBox, QStringLiteral("2016"));
        m.setText(PF::PersNrEdit, QStringLiteral("7"));
        m.setText(PF::AbrechngComboBox, QStringLiteral("0"));
        m.setText(PF::FamNameEdit, QStringLiteral("Muster"));
        m.setText(PF::BeitragsgruppeComboBox, QStringLiteral("D1"));
        m.setText(PF::GehaltEdit, QStringLiteral("2000"));
        b.dienstnehmerPruefen = [this] {
            ++gespeichert;
            return true;
        };
    }
    void TearDown() override {
        EXPECT_FALSE(existiert(QStringLiteral("TEST.SAB")) && !fremdeSperre) << "Sperre zurückgelassen";
        EXPECT_FALSE(existiert(QStringLiteral("TEST.SPE"))) << "Sperre zurückgelassen";
        ParameterSetzen(Ausgabe2016);
        Abrechnungsordner::TearDown();
    }
    int saetze() const { return int(lesen(QStringLiteral("TEST.ABR")).size() / A::Groesse); }
    A satz(int i) const { return A(Datensatz(lesen(QStringLiteral("TEST.ABR")).mid(i * A::Groesse, A::Groesse))); }
    void ausfuehren(void (PersFormBefehle::*h)()) { Ausfuehren([&] { (b.*h)(); }); }
    void anhaengen(int monat, int teil, long double brutto, long double eCard = 0) {
        A s;
        s.setSchluessel(7, 2016, monat, teil);
        s.setZahl("Brutto", brutto);
        s.setZahl("ServiceEntgelt_eCard", eCard);
        AbrechnungsdatensatzAnhaengen(QStringLiteral("TEST"), QStringLiteral("ABR"), s);
    }

    PersFormModell m;
    PersFormBefehle b{m};
    int gespeichert = 0;
    bool fremdeSperre = false;
};

}  // namespace

TEST_F(Berechnen, MonatWirdBerechnetUndGespeichert) {
    m.setAngehakt(PF::GeringfCheckBox, true);
    dlg.nachricht(QStringLiteral(
        "Hinweis: Bei geringfügiger Beschäftigung liegt meistens Teilzeit vor. Aktivieren Sie bitte "
        "gegebenenfalls auch die Checkbox \"Teilzeit\"!"));
    bool markiertWaehrend = false;
    b.dienstnehmerPruefen = [&] {
        markiertWaehrend = existiert(QStringLiteral("TEST.SAB")) && existiert(QStringLiteral("TEST.SPE"));
        ++gespeichert;
        return true;
    };
    int fokus = 0;
    b.personalNrFokussieren = [&] { ++fokus; };
    ausfuehren(&PersFormBefehle::BerechnenButonClick);
    EXPECT_TRUE(markiertWaehrend);
    EXPECT_EQ(gespeichert, 1);
    EXPECT_EQ(fokus, 1);
    EXPECT_EQ(LetzterAbrechnungsmonat, 3);
    EXPECT_TRUE(b.TageslohnButtonAktiv);
    ASSERT_EQ(saetze(), 1);
    EXPECT_EQ(satz(0).PersNr(), 7);
    EXPECT_EQ(satz(0).Monat(), 3);
    EXPECT_EQ(satz(0).zahl("Brutto"), 2000.0L);
    EXPECT_EQ(satz(0).ganzzahl("SV_Lohn_Tage"), 30);
}

TEST_F(Berechnen, PruefungenVorJederSperre) {
    // a field that does not convert: the error before any marker, nothing saved
    m.setText(PF::SonderzahlungEdit, QStringLiteral("abc"));
    dlg.fehler(QStringLiteral("'abc' ist kein gültiger Fließkommawert"));
    ausfuehren(&PersFormBefehle::BerechnenButonClick);
    m.setText(PF::SonderzahlungEdit, QStringLiteral("0"));
    // no family name: the selection message
    m.setText(PF::FamNameEdit, QString());
    dlg.nachricht(QStringLiteral("Selektieren Sie bitte vor der Berechnung Monat, Jahr und Dienstnehmer!"));
    ausfuehren(&PersFormBefehle::BerechnenButonClick);
    EXPECT_EQ(gespeichert, 0);
    EXPECT_EQ(LetzterAbrechnungsmonat, 0);
    EXPECT_EQ(saetze(), 0);
    EXPECT_EQ(dateien(), QStringList{QStringLiteral("TEST.ABR")});
}

TEST_F(Berechnen, VorhandeneSperreVerweigert) {
    schreiben(QStringLiteral("TEST.SAB"), "Daten (Typ) bearbeiten");
    fremdeSperre = true;
    dlg.nachricht(Sperre);
    ausfuehren(&PersFormBefehle::BerechnenButonClick);
    EXPECT_EQ(gespeichert, 0);
    EXPECT_EQ(saetze(), 0);
    // the other command's marker stays; ours was never made
    EXPECT_TRUE(existiert(QStringLiteral("TEST.SAB")));
    EXPECT_FALSE(existiert(QStringLiteral("TEST.SPE")));
}

TEST_F(Berechnen, AlteGruppeUndNeinZumUeberschreiben) {
    m.setText(PF::BeitragsgruppeComboBox, QStringLiteral("A1 Arbeiter"));
    dlg.nachricht(QStringLiteral(
        "ACHTUNG! Die Beitragsgruppen haben sich ab 2003 geändert. - Bitte selektieren Sie die Beitragsgruppe für "
        "diesen Dienstnehmer neu - und klicken Sie dann nochmals auf \"Berechnen\"!  (Diese Neuselektion muß je "
        "Dienstnehmer nur einmal durchgeführt werden.)"));
    ausfuehren(&PersFormBefehle::BerechnenButonClick);
    EXPECT_EQ(gespeichert, 0);

    // a month shown from the file and "Nein": nothing computed or written
    m.setText(PF::BeitragsgruppeComboBox, QStringLiteral("D1"));
    anhaengen(3, 0, 1234);
    AbrechnungLaden(m);
    ASSERT_TRUE(AbrechnungGeladen);
    m.setText(PF::GehaltEdit, QStringLiteral("2500"));
    const QByteArray vorher = lesen(QStringLiteral("TEST.ABR"));
    dlg.frage(Ueberschreiben, false);
    ausfuehren(&PersFormBefehle::BerechnenButonClick);
    EXPECT_EQ(gespeichert, 0);
    EXPECT_EQ(m.text(PF::BruttoEdit), QStringLiteral("1234,00"));
    EXPECT_EQ(lesen(QStringLiteral("TEST.ABR")), vorher);

    // "Ja" replaces the record in place
    dlg.frage(Ueberschreiben, true);
    ausfuehren(&PersFormBefehle::BerechnenButonClick);
    EXPECT_EQ(gespeichert, 1);
    ASSERT_EQ(saetze(), 1);
    EXPECT_EQ(satz(0).zahl("Brutto"), 2500.0L);
}

TEST_F(Berechnen, NegativesNettoSpeichertNurDenDienstnehmer) {
    anhaengen(3, 0, 1234);
    const QByteArray vorher = lesen(QStringLiteral("TEST.ABR"));
    // other wage tax above the gross pay
    m.setText(PF::GehaltEdit, QStringLiteral("100"));
    m.setText(PF::SonstSZLSTEdit, QStringLiteral("500"));
    dlg.nachricht(Negativ);
    ausfuehren(&PersFormBefehle::BerechnenButonClick);
    EXPECT_EQ(gespeichert, 1);
    EXPECT_LT(m.zahl(PF::NettoBetragEdit), 0);
    EXPECT_EQ(lesen(QStringLiteral("TEST.ABR")), vorher);
    // the smallest negative net is refused too
    b.abrechnungBerechnen = [this] {
        AbrechnungBerechnen(m);
        m.setText(PF::NettoBetragEdit, QStringLiteral("-0,01"));
    };
    dlg.nachricht(Negativ);
    ausfuehren(&PersFormBefehle::BerechnenButonClick);
    EXPECT_EQ(gespeichert, 2);
    EXPECT_EQ(lesen(QStringLiteral("TEST.ABR")), vorher);
}

TEST_F(Berechnen, FehlerNachDerSperreLaesstKeineZurueck) {
    b.dienstnehmerPruefen = [] () -> bool { throw EAFehler(101); };
    dlg.fehler(QStringLiteral("I/O-Fehler 101"));
    ausfuehren(&PersFormBefehle::BerechnenButonClick);
    // a field the save converts but the check does not
    b.dienstnehmerPruefen = [] { return true; };
    m.setText(PF::UrlaubsKontoTageEdit, QStringLiteral("x"));
    b.abrechnungBerechnen = [] {};
    dlg.fehler(QStringLiteral("'x' ist kein gültiger Fließkommawert"));
    ausfuehren(&PersFormBefehle::BerechnenButonClick);
    EXPECT_EQ(saetze(), 0);
    EXPECT_EQ(dateien(), QStringList{QStringLiteral("TEST.ABR")});
}

TEST_F(Berechnen, UnlesbareAbrechnungsdateiSchreibtNichts) {
    QFile::remove(pfad(QStringLiteral("TEST.ABR")));
    ASSERT_TRUE(QDir().mkdir(pfad(QStringLiteral("TEST.ABR"))));
    dlg.fehler(QStringLiteral("I/O-Fehler 103"));
    ausfuehren(&PersFormBefehle::BerechnenButonClick);
    EXPECT_EQ(gespeichert, 0);
    EXPECT_TRUE(QFileInfo(pfad(QStringLiteral("TEST.ABR"))).isDir());
    EXPECT_EQ(dateien(), QStringList{QStringLiteral("TEST.ABR")});
}

TEST_F(Berechnen, UpdateHinweisFuerSpaeteresJahr) {
    zeit = FesteUhr(QDateTime(QDate(2017, 2, 1), QTime(9, 0)));
    m.setText(PF::JahrComboBox, QStringLiteral("2017"));
    dlg.nachricht(QStringLiteral("Beachten Sie bitte, dass es aufgrund geänderter Berechnungsgrundlagen ab dem "
                                 "Jahr2017 ohne entsprechendes Update Ihrer Software zu falschen Abrechnungen "
                                 "kommt. Informieren Sie sich bitte bei ") +
                  HerstellerWebadresse + QStringLiteral(" über verfügbare Updates!"));
    dlg.nachricht(QStringLiteral("Wenn Sie das Update für 2017 bereits erworben haben, starten Sie jetzt bitte die "
                                 "Lohnverrechnung 2017 und speichern die Abrechnung in der neuen Version!"));
    dlg.frage(QStringLiteral("Wollen Sie sich jetzt über ein Update ihrer Software informieren? "
                             "(Internetverbindung erforderlich)"),
              false);
    ausfuehren(&PersFormBefehle::BerechnenButonClick);
    EXPECT_EQ(gespeichert, 1);
    EXPECT_EQ(saetze(), 1);
}

TEST_F(Berechnen, AbrechnungLoeschen) {
    anhaengen(3, 0, 1000);
    anhaengen(3, 1, 1100);
    AbrechnungLaden(m);
    const QString frage = QStringLiteral("Abrechnung mit PersNr: 7 Monat: 3 Jahr: 2016 Teilabrechnung: 0 wirklich löschen?");
    dlg.frage(frage, false);
    ausfuehren(&PersFormBefehle::Button6Click);
    EXPECT_EQ(saetze(), 2);
    EXPECT_EQ(m.text(PF::BruttoEdit), QStringLiteral("1000,00"));
    dlg.frage(frage, true);
    dlg.nachricht(QStringLiteral("Datensatz(sätze) wurde(n) gelöscht!"));
    ausfuehren(&PersFormBefehle::Button6Click);
    ASSERT_EQ(saetze(), 1);
    EXPECT_EQ(satz(0).Teilabrechnung(), 1);
    EXPECT_EQ(m.text(PF::BruttoEdit), QStringLiteral("0"));
    EXPECT_TRUE(AbrechnungGeladen);  // a deletion leaves the flag as the last load set it
    dlg.nachricht(QStringLiteral("Keine Datensätze mit diesem Schlüssel gefunden!"));
    ausfuehren(&PersFormBefehle::Button6Click);
    m.setText(PF::MonatComboBox, QString());
    dlg.nachricht(QStringLiteral("Es ist keine Abrechnung ausgewählt!"));
    ausfuehren(&PersFormBefehle::Button6Click);
    // under another command's marker: refused
    m.setText(PF::MonatComboBox, QStringLiteral("3"));
    m.setText(PF::AbrechngComboBox, QStringLiteral("1"));
    schreiben(QStringLiteral("TEST.SPE"), "Daten (Typ) bearbeiten");
    dlg.nachricht(Sperre);
    ausfuehren(&PersFormBefehle::Button6Click);
    EXPECT_EQ(saetze(), 1);
    QFile::remove(pfad(QStringLiteral("TEST.SPE")));
}

TEST_F(Berechnen, MonatswechselFiltertUndZeigtDenSchluessel) {
    struct Fall {
        const char* eingabe;
        const char* monat;
    };
    for (const Fall& f : {Fall{"13", "1"}, Fall{"x", "1"}, Fall{"5a", "5"}, Fall{"0", "1"}, Fall{"99999999999", "1"}}) {
        m.setText(PF::MonatComboBox, QString::fromLatin1(f.eingabe));
        ausfuehren(&PersFormBefehle::MonatComboBoxChange);
        EXPECT_EQ(m.text(PF::MonatComboBox), QString::fromLatin1(f.monat)) << f.eingabe;
    }
    // partial payroll 1 shown, month changed: the box becomes "0" BEFORE the load, so the
    // data shown are those of partial payroll 0
    anhaengen(4, 0, 1000);
    anhaengen(4, 1, 1100);
    m.setText(PF::AbrechngComboBox, QStringLiteral("1"));
    m.setText(PF::MonatComboBox, QStringLiteral("4"));
    m.setAngehakt(PF::LstBerechnen, false);
    b.TageslohnButtonAktiv = true;
    int panels = 0;
    b.panel1Ausblenden = [&] { ++panels; };
    b.panel2Ausblenden = [&] { ++panels; };
    ausfuehren(&PersFormBefehle::MonatComboBoxChange);
    EXPECT_EQ(panels, 2);
    EXPECT_EQ(m.text(PF::AbrechngComboBox), QStringLiteral("0"));
    EXPECT_EQ(m.text(PF::BruttoEdit), QStringLiteral("1000,00"));
    EXPECT_TRUE(AbrechnungGeladen);
    EXPECT_TRUE(m.angehakt(PF::LstBerechnen));
    EXPECT_FALSE(b.TageslohnButtonAktiv);
    // partial payroll 7 is clamped to 1 before the load
    m.setText(PF::AbrechngComboBox, QStringLiteral("7"));
    ausfuehren(&PersFormBefehle::AbrechngComboBoxChange);
    EXPECT_EQ(m.text(PF::AbrechngComboBox), QStringLiteral("1"));
    EXPECT_EQ(m.text(PF::BruttoEdit), QStringLiteral("1100,00"));
}

TEST_F(Berechnen, NovemberHinweisZumECardEntgelt) {
    const QString hinweis = QStringLiteral(
        "Hinweis: Mit der Abrechnung November ist das Service-Entgelt für die e-card zu verrechnen (ausgen. "
        "geringf. Beschäftigte u.a.)");
    m.setText(PF::MonatComboBox, QStringLiteral("11"));
    dlg.nachricht(hinweis);
    ausfuehren(&PersFormBefehle::MonatComboBoxChange);
    EXPECT_TRUE(b.ECardGelb);
    // a stored November with the fee: no hint, the field white again
    anhaengen(11, 0, 1000, 10.40L);
    ausfuehren(&PersFormBefehle::MonatComboBoxChange);
    EXPECT_EQ(m.text(PF::ServiceEntgelt_eCardEdit), QStringLiteral("10,40"));
    EXPECT_FALSE(b.ECardGelb);
}

TEST_F(Berechnen, JahrUndAktuellerMonat) {
    anhaengen(3, 0, 1000);
    m.setText(PF::JahrComboBox, QStringLiteral("2015"));
    m.setText(PF::AbrechngComboBox, QStringLiteral("1"));
    ausfuehren(&PersFormBefehle::JahrComboBoxChange);
    EXPECT_EQ(m.text(PF::JahrComboBox), QStringLiteral("2016"));
    EXPECT_EQ(m.text(PF::AbrechngComboBox), QStringLiteral("0"));
    EXPECT_EQ(m.text(PF::BruttoEdit), QStringLiteral("1000,00"));

    // the clock is in March 2016
    m.setText(PF::MonatComboBox, QStringLiteral("7"));
    ausfuehren(&PersFormBefehle::SpeedButton4Click);
    EXPECT_EQ(m.text(PF::MonatComboBox), QStringLiteral("3"));
    EXPECT_EQ(m.text(PF::JahrComboBox), QStringLiteral("2016"));
    // a date in 2017 selects January of the edition's year
    zeit = FesteUhr(QDateTime(QDate(2017, 6, 1), QTime(9, 0)));
    ausfuehren(&PersFormBefehle::SpeedButton4Click);
    EXPECT_EQ(m.text(PF::MonatComboBox), QStringLiteral("1"));
    EXPECT_EQ(m.text(PF::JahrComboBox), QString::number(Parameter().ABRECHNUNGSjAHRconst));
    EXPECT_FALSE(AbrechnungGeladen);
}

namespace {

// "aktueller Monat" in both editions: the 2015 edition keeps a later year's month, so that
// "Berechnen" then reaches its update notice.
TEST_F(Berechnen, AktuellerMonatNachAusgabe) {
    struct Fall {
        const Ausgabeparameter* ausgabe;
        QDate heute;
        const char* jahr;
        const char* monat;
    };
    const Fall faelle[] = {
        {&Ausgabe2015, QDate(2016, 3, 10), "2016", "3"}, {&Ausgabe2015, QDate(2014, 3, 10), "2015", "1"},
        {&Ausgabe2015, QDate(2015, 7, 1), "2015", "7"},  {&Ausgabe2016, QDate(2017, 3, 10), "2016", "1"},
        {&Ausgabe2016, QDate(2015, 3, 10), "2016", "1"}, {&Ausgabe2016, QDate(2016, 5, 2), "2016", "5"},
    };
    for (const Fall& f : faelle) {
        ParameterSetzen(*f.ausgabe);
        zeit = FesteUhr(QDateTime(f.heute, QTime(9, 0)));
        ausfuehren(&PersFormBefehle::SpeedButton4Click);
        EXPECT_EQ(m.text(PF::JahrComboBox), QLatin1String(f.jahr)) << f.heute.toString().toStdString();
        EXPECT_EQ(m.text(PF::MonatComboBox), QLatin1String(f.monat)) << f.heute.toString().toStdString();
    }

    // the 2015 edition on 10.03.2016: the month of 2016 is computed after the notice
    ParameterSetzen(Ausgabe2015);
    zeit = FesteUhr(QDateTime(QDate(2016, 3, 10), QTime(9, 0)));
    ausfuehren(&PersFormBefehle::SpeedButton4Click);
    dlg.nachricht(QStringLiteral("Beachten Sie bitte, dass es aufgrund geänderter Berechnungsgrundlagen ab dem "
                                 "Jahr2016 ohne entsprechendes Update Ihrer Software zu falschen Abrechnungen "
                                 "kommt. Informieren Sie sich bitte bei ") +
                  HerstellerWebadresse + QStringLiteral(" über verfügbare Updates!"));
    dlg.nachricht(QStringLiteral("Wenn Sie das Update für 2016 bereits erworben haben, starten Sie jetzt bitte die "
                                 "Lohnverrechnung 2016 und speichern die Abrechnung in der neuen Version!"));
    dlg.frage(QStringLiteral("Wollen Sie sich jetzt über ein Update ihrer Software informieren? "
                             "(Internetverbindung erforderlich)"),
              false);
    ausfuehren(&PersFormBefehle::BerechnenButonClick);
    ParameterSetzen(Ausgabe2016);
    ASSERT_EQ(saetze(), 1);
    EXPECT_EQ(satz(0).Jahr(), 2016);
    EXPECT_EQ(satz(0).Monat(), 3);
}

// Without the manual sixth (2015) the field is neither converted, nor stored, nor loaded.
TEST_F(Berechnen, JahressechstelNurMitManuellemSechstel) {
    A alt;
    alt.setSchluessel(7, 2016, 4, 0);
    alt.setZahl("Brutto", 1500);
    alt.setZahl("Jahressechstel", 777);
    AbrechnungsdatensatzAnhaengen(QStringLiteral("TEST"), QStringLiteral("ABR"), alt);

    // 2016: a text that is no number ends "Berechnen" before anything is written
    m.setText(PF::JahressechstelEdit, QStringLiteral("abc"));
    dlg.fehler(QStringLiteral("'abc' ist kein gültiger Fließkommawert"));
    ausfuehren(&PersFormBefehle::BerechnenButonClick);
    EXPECT_EQ(saetze(), 1);
    // and a stored sixth is shown
    m.setText(PF::MonatComboBox, QStringLiteral("4"));
    ausfuehren(&PersFormBefehle::MonatComboBoxChange);
    EXPECT_EQ(m.text(PF::BruttoEdit), QStringLiteral("1500,00"));
    EXPECT_EQ(m.text(PF::JahressechstelEdit), QStringLiteral("777,00"));

    ParameterSetzen(Ausgabe2015);
    m.setText(PF::JahrComboBox, QStringLiteral("2015"));
    m.setText(PF::MonatComboBox, QStringLiteral("3"));
    m.setText(PF::GehaltEdit, QStringLiteral("2000"));
    m.setText(PF::JahressechstelEdit, QStringLiteral("abc"));
    // the calculation writes the sixth it computed; the record keeps 0
    b.abrechnungBerechnen = [this] {
        AbrechnungBerechnen(m);
        m.setText(PF::JahressechstelEdit, QStringLiteral("4321,00"));
    };
    dlg.frage(Ueberschreiben, true);  // the window still counts the April record as loaded
    ausfuehren(&PersFormBefehle::BerechnenButonClick);
    ASSERT_EQ(saetze(), 2);
    EXPECT_EQ(satz(1).Jahr(), 2015);
    EXPECT_EQ(satz(1).zahl("Brutto"), 2000.0L);
    EXPECT_EQ(satz(1).zahl("Jahressechstel"), 0.0L);
    // loading a record of the other edition leaves the field as the clearing set it
    m.setText(PF::JahrComboBox, QStringLiteral("2016"));
    m.setText(PF::MonatComboBox, QStringLiteral("4"));
    m.setText(PF::AbrechngComboBox, QStringLiteral("0"));
    AbrechnungsfelderLeeren(m);
    m.setText(PF::JahressechstelEdit, QStringLiteral("12,00"));
    AbrechnungLaden(m);
    ParameterSetzen(Ausgabe2016);
    EXPECT_TRUE(AbrechnungGeladen);
    EXPECT_EQ(m.text(PF::BruttoEdit), QStringLiteral("1500,00"));
    EXPECT_EQ(m.text(PF::JahressechstelEdit), QStringLiteral("12,00"));
}

}  // namespace
