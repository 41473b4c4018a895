// The OK command and the report dispatcher with recording writers: the arguments of each row,
// the missing-record check, the viewer's font, the messages and the bad-input paths.
#include "output/Bericht.h"
#include "reports/Berichtsstarter.h"
#include "reports/Druckdispatcher.h"
#include "reports/TDruOptForm.h"
#include "store/Globale.h"
#include "support/Berichtsumwandlung.h"
#include "support/DruOptOrdner.h"

#include "platform/Fehler.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QStatusBar>
#include <QLineEdit>

namespace {

namespace BS = Berichtsschluessel;

// Formats through double with QString::number's default, so 4.5 gives "4.5", 0.42 gives "0.42" and
// 60 gives "60".
QString z(long double v) { return QString::number(double(v)); }

class DispatcherTest : public DruOptOrdner {
protected:
    // The report file name and the Excel flag are set before the base SetUp. The recording writers
    // then replace the registry for the whole test.
    void SetUp() override {
        BerichtDatei = QStringLiteral("kalm.doc");
        ExportFuerExcel = false;
        DruOptOrdner::SetUp();
        aufzeichnen();
    }
    // The registry is shared program state: restoring the standard writers keeps later tests from
    // calling recorders whose log no longer exists.
    void TearDown() override {
        berichtsschreiber() = StandardBerichtsschreiber();
        DruOptOrdner::TearDown();
    }

    // every writer, the check and the viewer write one line into `log`
    void aufzeichnen() {
        // Starts from an empty Berichtsschreiber and sets every slot used in these tests to a
        // recorder.
        auto& s = berichtsschreiber();
        s = Berichtsschreiber{};
        // kopf builds "Name(key,ext" and n appends ",value"; bools print as 0 or 1. For example,
        // Lohnabrechnung with 3, 3, 2016, 0 logs "Lohnabrechnung(FIRMA1,ABR,3,3,2016,0)".
        auto kopf = [](const char* name, const QString& k, const QString& e) {
            return QLatin1String(name) + u'(' + k + u',' + e;
        };
        auto n = [](auto v) { return u',' + QString::number(v); };
        s.Lohnabrechnung = [=, this](const QString& k, const QString& e, Nr v, Nr b, Nr j, Nr p,
                                     const Berichtsoptionen& o) {
            log << kopf("Lohnabrechnung", k, e) + n(v) + n(b) + n(j) + n(p) + u')';
            // Keeps the options so FilterUndOptionenGehenAnDenSchreiber can check what reached the
            // writer.
            optionen = o;
        };
        s.Ueberweisungsliste = [=, this](const QString& k, const QString& e, Nr v, Nr b, Nr j, Nr p, Nr ks, Nr m,
                                         const Berichtsoptionen&) {
            log << kopf("Ueberweisungsliste", k, e) + n(v) + n(b) + n(j) + n(p) + n(ks) + n(m) + u')';
        };
        s.LohnzettelL16 = [=, this](const QString& k, const QString& e, Nr v, Nr b, Nr j, bool vs, Nr p, Nr vt, Nr bt,
                                    bool a, const Berichtsoptionen&) {
            log << kopf("LohnzettelL16", k, e) + n(v) + n(b) + n(j) + n(vs) + n(p) + n(vt) + n(bt) + n(a) + u')';
        };
        s.LohnzettelELDA = [=, this](const QString& k, const QString& e, Nr vt, Nr v, Nr bt, Nr b, Nr j, Nr p, bool a,
                                     const Berichtsoptionen&) {
            log << kopf("LohnzettelELDA", k, e) + n(vt) + n(v) + n(bt) + n(b) + n(j) + n(p) + n(a) + u')';
        };
        s.Lohnkonten = [=, this](const QString& k, const QString& e, Nr v, Nr b, Nr j, Nr p, Nr m,
                                 const Berichtsoptionen&) {
            log << kopf("Lohnkonten", k, e) + n(v) + n(b) + n(j) + n(p) + n(m) + u')';
        };
        s.DienstnehmerZeiten = [=, this](const QString& k, const QString& e, Nr v, Nr b, Nr j,
                                         const Berichtsoptionen&) {
            log << kopf("DienstnehmerZeiten", k, e) + n(v) + n(b) + n(j) + u')';
        };
        s.UrlaubsZeitkonto = [=, this](const QString& k, const QString& e, Nr v, Nr b, Nr j, Nr p,
                                       const Berichtsoptionen&) {
            log << kopf("UrlaubsZeitkonto", k, e) + n(v) + n(b) + n(j) + n(p) + u')';
        };
        // Makes a recorder for the four list writers, which receive only the employer and file
        // extension.
        auto liste = [=, this](const char* name) {
            return [=, this](const QString& k, const QString& e, const Berichtsoptionen&) {
                log << kopf(name, k, e) + u')';
            };
        };
        s.DienstnehmerDaten = liste("DienstnehmerDaten");
        s.LohnGehalt = liste("LohnGehalt");
        s.DienstnehmerAdressen = liste("DienstnehmerAdressen");
        s.DienstnehmerGeburtsdaten = liste("DienstnehmerGeburtsdaten");
        s.Beitragsnachweisung = [=, this](const QString& k, const QString& e, Nr v, Nr b, Nr j, long double ang,
                                          long double arb, bool r, const Berichtsoptionen&) {
            log << kopf("Beitragsnachweisung", k, e) + n(v) + n(b) + n(j) + u',' + z(ang) + u',' + z(arb) + n(r) + u')';
        };
        s.LohnsteuerDBDZ = [=, this](const QString& k, const QString& e, Nr v, Nr b, Nr j, long double db,
                                     long double dz, long double ks, long double wo, long double anz, long double beitr,
                                     long double abz, bool dga, const Berichtsoptionen&) {
            QString t = kopf("LohnsteuerDBDZ", k, e) + n(v) + n(b) + n(j);
            // Every amount is logged in parameter order, so a swapped argument shows up as a
            // changed position in the expected text.
            for (long double x : {db, dz, ks, wo, anz, beitr, abz}) t += u',' + z(x);
            log << t + n(dga) + u')';
        };
        s.Kommunalsteuererklaerung = [=, this](const QString& k, const QString& e, Nr v, Nr b, Nr j, long double ks,
                                               bool dga, const std::array<long double, 60>& werte, Nr st,
                                               const Berichtsoptionen&) {
            // Logs only werte[59] from the array; with DGAdaten's 60 there, it proves that the
            // levy data reach the tax return.
            log << kopf("Kommunalsteuererklaerung", k, e) + n(v) + n(b) + n(j) + u',' + z(ks) + n(dga) + u','
                       + z(werte[59]) + n(st) + u')';
        };
        // Logs whether the levy data are to be shown and returns an array that is zero except for
        // 60 in its last slot.
        s.DGAdaten = [this](bool zeigen) {
            log << QStringLiteral("DGAdaten(%1)").arg(int(zeigen));
            std::array<long double, 60> w{};
            w[59] = 60;
            return w;
        };
        // The missing-records check is logged as "Pruefe"; its result decides whether the report
        // is written at all.
        s.FehlendeAbrechnungen = [=, this](const QString& k, const QString& e, Nr v, Nr b, Nr j, Nr p, Nr a) {
            log << kopf("Pruefe", k, e) + n(v) + n(b) + n(j) + n(p) + n(a) + u')';
            return pruefErgebnis;
        };
        // Logs the font size and the text passed to the viewer, and reports that it was shown.
        s.Anzeigen = [this](int g, const QString& t) {
            log << QStringLiteral("Anzeigen(%1,%2)").arg(g).arg(t);
            return true;
        };
    }

    // a launcher, then OK
    void ausfuehren(Berichtsart art) {
        // Prepares the form for the report type and then presses OK, as a launcher followed by the
        // user's click would.
        BerichtVorbereiten(art, form.get());
        form->druckOKClick();
    }

    QStringList log;
    Berichtsoptionen optionen;
    bool pruefErgebnis = true;
};

// Compared letter for letter with the message shown while the levy report is prepared.
const QString DZHinweis = QStringLiteral(
    "Hinweis: Prüfen Sie bitte den für Ihr Bundesland aktuellen DZ-Prozentsatz und setzten diesen ein.");

struct Zeile {
    Berichtsart art;
    QStringList erwartet;
};

// the clock shows March 2016: "current" launchers propose 3, year launchers 1 to 12
TEST_F(DispatcherTest, JedeZeileRuftIhrenSchreiberMitIhrenArgumenten) {
    // The check for March 2016 alone and for the whole of 2016, with no personnel filter. The last
    // two values stay 0 in every expected check line.
    const QString p33 = QStringLiteral("Pruefe(FIRMA1,ABR,3,3,2016,0,0)");
    const QString p112 = QStringLiteral("Pruefe(FIRMA1,ABR,1,12,2016,0,0)");
    const QString v10 = QStringLiteral("Anzeigen(10,10)");
    // The differences are the point: L16 shows no viewer, ELDA skips both the check and the
    // viewer, the account sheet and the operating summary share the Lohnkonten writer and differ
    // in their last argument, and the municipal tax return asks for the levy data after the check.
    const QList<Zeile> zeilen = {
        {Berichtsart::Lohnabrechnung, {p33, "Lohnabrechnung(FIRMA1,ABR,3,3,2016,0)", v10}},
        {Berichtsart::Ueberweisungsliste, {p33, "Ueberweisungsliste(FIRMA1,ABR,3,3,2016,0,0,0)", v10}},
        {Berichtsart::LohnzettelL16, {p112, "LohnzettelL16(FIRMA1,ABR,1,12,2016,1,0,1,31,0)"}},
        {Berichtsart::LohnzettelELDA, {"LohnzettelELDA(FIRMA1,ABR,1,1,31,12,2016,0,0)"}},
        {Berichtsart::Lohnkonten, {p112, "Lohnkonten(FIRMA1,ABR,1,12,2016,0,0)", "Anzeigen(8,7)"}},
        {Berichtsart::Betriebssummenblatt, {p112, "Lohnkonten(FIRMA1,ABR,1,12,2016,0,1)", "Anzeigen(8,7)"}},
        {Berichtsart::DienstnehmerZeiten, {"DienstnehmerZeiten(FIRMA1,ABR,1,12,2016)", v10}},
        {Berichtsart::UrlaubsZeitkonten, {"UrlaubsZeitkonto(FIRMA1,ABR,1,12,2016,0)", v10}},
        {Berichtsart::DienstnehmerDaten, {"DienstnehmerDaten(FIRMA1,PER)", v10}},
        {Berichtsart::LohnGehaltsliste, {"LohnGehalt(FIRMA1,PER)", v10}},
        {Berichtsart::DienstnehmerAdressen, {"DienstnehmerAdressen(FIRMA1,PER)", v10}},
        {Berichtsart::DienstnehmerGeburtsdaten, {"DienstnehmerGeburtsdaten(FIRMA1,PER)", v10}},
        {Berichtsart::Beitragsnachweisung, {p33, "Beitragsnachweisung(FIRMA1,ABR,3,3,2016,0,0,0)", v10}},
        {Berichtsart::LohnsteuerDBDZ, {p33, "LohnsteuerDBDZ(FIRMA1,ABR,3,3,2016,4.5,0.42,3,4,1,2,0,1)", v10}},
        {Berichtsart::Kommunalsteuererklaerung,
         {p112, "DGAdaten(1)", "Kommunalsteuererklaerung(FIRMA1,ABR,3,3,2016,3,1,60,0)", v10}},
    };
    for (const Zeile& z : zeilen) {
        log.clear();
        const QString schluessel = BerichtsstarterZu(z.art).schluessel;
        // The hints are queued before the run, because they appear while the form is prepared for
        // these types.
        if (z.art == Berichtsart::LohnsteuerDBDZ || z.art == Berichtsart::Betriebssummenblatt) dlg.nachricht(DZHinweis);
        if (z.art == Berichtsart::Lohnkonten || z.art == Berichtsart::Betriebssummenblatt
            || z.art == Berichtsart::Kommunalsteuererklaerung)
            dlg.nachricht(QuerformatHinweis());
        ausfuehren(z.art);
        EXPECT_EQ(log, z.erwartet) << schluessel.toStdString();
        // After a successful run the form is hidden, the personnel filter hidden and the ELDA
        // box's caption reset, whatever the report type was.
        EXPECT_FALSE(form->isVisible()) << schluessel.toStdString();
        EXPECT_FALSE(form->sichtbar("nurEinePersNrEdit"));
        EXPECT_EQ(form->text("ELDADateiCheckBox"), QStringLiteral("ELDA-Datenträger erstellen"));
    }
    // The registry knows 17 keys, more than the 15 rows checked here.
    EXPECT_EQ(BS::alle().size(), 17);
}

TEST_F(DispatcherTest, FilterUndOptionenGehenAnDenSchreiber) {
    BerichtVorbereiten(Berichtsart::Lohnabrechnung, form.get());
    // The filter 17 must reach both the check and the writer; the line count 8 and CheckBox1 must
    // arrive in the options as text and as the Excel flag.
    form->setzeText("nurEinePersNrEdit", QStringLiteral("17"));
    form->setzeText("ZeilenEdit", QStringLiteral("8"));
    form->setzeAngehakt("CheckBox1", true);
    form->druckOKClick();
    EXPECT_EQ(log, (QStringList{"Pruefe(FIRMA1,ABR,3,3,2016,17,0)", "Lohnabrechnung(FIRMA1,ABR,3,3,2016,17)",
                                "Anzeigen(10,10)"}));
    EXPECT_EQ(optionen.ZeilenEdit, QStringLiteral("8"));
    EXPECT_TRUE(optionen.ExportFuerExcel);
    EXPECT_EQ(optionen.nurEinePersNrEdit, QStringLiteral("17"));
    EXPECT_EQ(optionen.AbfrageJahrEdit, QStringLiteral("2016"));
    // the options file holds the cleaned texts, the report work file was emptied
    EXPECT_EQ(lesen("FIRMA1DruOpt.dat"), QByteArray("3;4,5;0,42;1;4;0;2;0;0,00;0;0,00;0,00;8;0"));
    EXPECT_TRUE(existiert("kalm.doc"));

    // the cost centre of the transfer list; the hidden personnel filter still limits the check
    log.clear();
    BerichtVorbereiten(Berichtsart::Ueberweisungsliste, form.get());
    form->setzeText("KostenstelleEdit", QStringLiteral("4"));
    form->druckOKClick();
    // The transfer list gets the cost centre 4 after the personnel number; its last argument is 0
    // here and 1 for the employment certificate.
    EXPECT_EQ(log, (QStringList{"Pruefe(FIRMA1,ABR,3,3,2016,17,0)", "Ueberweisungsliste(FIRMA1,ABR,3,3,2016,17,4,0)",
                                "Anzeigen(10,10)"}));
    log.clear();
    BerichtVorbereiten(Berichtsart::Beitragsnachweisung, form.get());
    // The comma decimal "12,5" reaches the writer as 12.5, and the ticked box arrives as 1.
    form->setzeText("MalusAngEdit", QStringLiteral("12,5"));
    form->setzeText("MalusArbEdit", QStringLiteral("3"));
    form->setzeAngehakt("RueckVerr", true);
    form->druckOKClick();
    EXPECT_EQ(log, (QStringList{"Pruefe(FIRMA1,ABR,3,3,2016,17,0)", "Beitragsnachweisung(FIRMA1,ABR,3,3,2016,12.5,3,1)",
                                "Anzeigen(10,10)"}));
}

TEST_F(DispatcherTest, ArbeitsbestaetigungBrauchtEinePersonalnummer) {
    const QString hinweis = BerichtsstarterZu(Berichtsart::Arbeitsbestaetigung).meldungVorher;
    // Without a personnel number the preparation hint comes first, then the request for a number;
    // no writer runs and the form closes.
    dlg.nachricht(hinweis).nachricht(PersonalnummerMeldung());
    ausfuehren(Berichtsart::Arbeitsbestaetigung);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_FALSE(form->isVisible());

    dlg.nachricht(hinweis);
    BerichtVorbereiten(Berichtsart::Arbeitsbestaetigung, form.get());
    form->setzeText("nurEinePersNrEdit", QStringLiteral("5"));
    form->druckOKClick();
    // With a number, the certificate runs through the transfer list writer with its last argument
    // set to 1.
    EXPECT_EQ(log, (QStringList{"Pruefe(FIRMA1,ABR,3,3,2016,5,0)", "Ueberweisungsliste(FIRMA1,ABR,3,3,2016,5,0,1)",
                                "Anzeigen(10,10)"}));
}

TEST_F(DispatcherTest, LohnsteuerberichtIstMonatlich) {
    dlg.nachricht(DZHinweis);
    BerichtVorbereiten(Berichtsart::LohnsteuerDBDZ, form.get());
    // Months 3 to 5 show the monthly message, and then only month 3 is reported.
    form->setzeText("AbfrageMonatVonEdit", QStringLiteral("3"));
    form->setzeText("AbfrageMonatBisEdit", QStringLiteral("5"));
    dlg.nachricht(MonatlichMeldung());
    form->druckOKClick();
    EXPECT_EQ(log.value(1), QStringLiteral("LohnsteuerDBDZ(FIRMA1,ABR,3,3,2016,4.5,0.42,3,4,1,2,0,1)"));
    // the month's levy file
    EXPECT_EQ(lesen("FIRMA120163DGADruOpt.dat"), QByteArray("1;4;0;2;0"));

    // "03" and "3" are different texts: the message, then month 3 alone
    log.clear();
    dlg.nachricht(DZHinweis);
    BerichtVorbereiten(Berichtsart::LohnsteuerDBDZ, form.get());
    form->setzeText("AbfrageMonatVonEdit", QStringLiteral("03"));
    form->setzeText("AbfrageMonatBisEdit", QStringLiteral("3"));
    dlg.nachricht(MonatlichMeldung());
    form->druckOKClick();
    EXPECT_EQ(log.value(0), QStringLiteral("Pruefe(FIRMA1,ABR,3,3,2016,0,0)"));
    // The name takes the month exactly as typed, so "03" gives "FIRMA1201603DGADruOpt.dat".
    EXPECT_TRUE(existiert("FIRMA1201603DGADruOpt.dat"));
}

TEST_F(DispatcherTest, VorpruefungOhneDateienLaesstDenBerichtAus) {
    // When the check reports false, only the check is logged and the form closes without a report.
    pruefErgebnis = false;
    ausfuehren(Berichtsart::Lohnabrechnung);
    EXPECT_EQ(log, QStringList{"Pruefe(FIRMA1,ABR,3,3,2016,0,0)"});
    EXPECT_FALSE(form->isVisible());
}

TEST_F(DispatcherTest, FehlenderSchreiberMeldetSichStattLeeremBericht) {
    // An empty writer slot produces a message instead of an empty report; the second half checks
    // that the program's own registry fills these slots.
    berichtsschreiber().Lohnkonten = nullptr;
    dlg.nachricht(BerichtNichtVerfuegbarMeldung());
    ausfuehren(Berichtsart::Lohnkonten);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_FALSE(form->isVisible());
    // the program's own registry: the writers built so far
    const Berichtsschreiber standard = StandardBerichtsschreiber();
    EXPECT_TRUE(standard.Lohnabrechnung && standard.Lohnkonten && standard.FehlendeAbrechnungen && standard.Anzeigen);
    EXPECT_TRUE(standard.Kommunalsteuererklaerung && standard.LohnsteuerDBDZ && standard.DGAdaten);
    EXPECT_TRUE(standard.Beitragsnachweisung);
}

TEST_F(DispatcherTest, FehlerDesSchreibersLaesstDasFensterOffen) {
    // The writer throws after the check has run. The error box shows the I/O code, the window
    // stays open and the status bar is left empty.
    berichtsschreiber().Lohnabrechnung = [](const QString&, const QString&, Nr, Nr, Nr, Nr, const Berichtsoptionen&) {
        throw EAFehler(5);
    };
    BerichtVorbereiten(Berichtsart::Lohnabrechnung, form.get());
    dlg.fehler(QStringLiteral("I/O-Fehler 5"));
    form->druckOKClick();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->findChild<QStatusBar*>("StatusBar1")->currentMessage(), QString());
    EXPECT_EQ(log, QStringList{"Pruefe(FIRMA1,ABR,3,3,2016,0,0)"});
}

TEST_F(DispatcherTest, EingabetasteIstOkEscapeSchliesst) {
    BerichtVorbereiten(Berichtsart::DienstnehmerAdressen, form.get());
    // Return in an edit field acts as OK and runs the report.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(form->steuer("KommunalstEdit"), &enter);
    EXPECT_EQ(log, (QStringList{"DienstnehmerAdressen(FIRMA1,PER)", "Anzeigen(10,10)"}));
    EXPECT_FALSE(form->isVisible());

    BerichtVorbereiten(Berichtsart::Ueberweisungsliste, form.get());
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Escape closes the form without running anything, so the log keeps its two earlier entries.
    QApplication::sendEvent(form.get(), &esc);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->sichtbar("KostenstelleEdit"));  // the close hides the cost centre
    EXPECT_EQ(log.size(), 2);
}

TEST_F(DispatcherTest, UnbekannterSchluesselSchliesstNur) {
    BerichtVorbereiten(Berichtsart::Lohnabrechnung, form.get());
    // The report is chosen by this text, and the lower-case variant matches no key, so OK only
    // closes the form.
    form->setzeText("DruckErgebnis", QStringLiteral("lohn- / gehaltsabrechnung"));
    form->druckOKClick();
    EXPECT_TRUE(log.isEmpty());
    EXPECT_FALSE(form->isVisible());
}

struct Zeitraumfall {
    const char* von;
    const char* bis;
    const char* jahr;
};

TEST_F(DispatcherTest, UnmoeglicherZeitraumMeldetUndSchreibtNichts) {
    // Months outside 1–12, a from-month after the to-month, short years, letters and an empty
    // field are each refused with the period message. The form stays open with its filter shown.
    const Zeitraumfall faelle[] = {
        {"3", "13", "2016"}, {"0", "5", "2016"}, {"5", "3", "2016"}, {"3", "3", "15"},
        {"13", "13", "2016"}, {"3", "3", "201"}, {"ab", "3", "2016"}, {"3", "", "2016"},
    };
    for (const auto& f : faelle) {
        BerichtVorbereiten(Berichtsart::Lohnabrechnung, form.get());
        form->setzeText("AbfrageMonatVonEdit", QLatin1String(f.von));
        form->setzeText("AbfrageMonatBisEdit", QLatin1String(f.bis));
        form->setzeText("AbfrageJahrEdit", QLatin1String(f.jahr));
        dlg.nachricht(ZeitraumMeldung());
        form->druckOKClick();
        EXPECT_TRUE(form->isVisible()) << f.von << "-" << f.bis << "/" << f.jahr;
        EXPECT_TRUE(form->sichtbar("nurEinePersNrEdit"));
    }
    EXPECT_EQ(ZeitraumMeldung(), QStringLiteral("Die Felder müssen folgende Daten enthalten: \"Monat\" 1 - 12 / "
                                                "\"Jahr\" ab 2016"));
    EXPECT_TRUE(log.isEmpty());
    // A refused period writes no file at all, not even the options file.
    EXPECT_TRUE(dateien().isEmpty());

    // the year before passes
    form->setzeText("AbfrageMonatVonEdit", QStringLiteral("3"));
    form->setzeText("AbfrageMonatBisEdit", QStringLiteral("3"));
    form->setzeText("AbfrageJahrEdit", QStringLiteral("2015"));
    form->druckOKClick();
    EXPECT_EQ(log.value(1), QStringLiteral("Lohnabrechnung(FIRMA1,ABR,3,3,2015,0)"));
}

TEST_F(DispatcherTest, UnlesbareZahlenMeldenUndSchreibenNichts) {
    BerichtVorbereiten(Berichtsart::Lohnabrechnung, form.get());
    // Eleven digits do not convert to an integer, so the conversion error is shown and the form
    // stays open.
    form->setzeText("nurEinePersNrEdit", QStringLiteral("99999999999"));
    dlg.fehler(QStringLiteral("'99999999999' ist kein gültiger Integerwert"));
    form->druckOKClick();
    EXPECT_TRUE(form->isVisible());

    // the hidden filter keeps its text, so it is emptied first
    form->setzeText("nurEinePersNrEdit", QString());
    dlg.nachricht(DZHinweis);
    BerichtVorbereiten(Berichtsart::LohnsteuerDBDZ, form.get());
    // "4,5,1" is not a number, so a visible levy rate stops the run before anything is logged or
    // written.
    form->setzeText("DBedit", QStringLiteral("4,5,1"));
    dlg.fehler(QStringLiteral("'4,5,1' ist kein gültiger Fließkommawert"));
    form->druckOKClick();
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(dateien().isEmpty());
}

// every amount the user can see must convert before anything is stored; a hidden one is kept
TEST_F(DispatcherTest, SichtbareBetraegeMuessenZahlenSein) {
    // After each failure the field is reset to "0,00", so the next case fails only on its own
    // field; "-" fails just like "1,2,3".
    const std::pair<const char*, const char*> faelle[] = {
        {"unbezUrlEdit", "1,2,3"}, {"AufloesAbgEdit", "-"}, {"MalusAngEdit", "1.234,5"}, {"unbezUrlEdit", "-"}};
    for (const auto& [feld, text] : faelle) {
        BerichtVorbereiten(Berichtsart::Beitragsnachweisung, form.get());
        form->setzeText(QLatin1String(feld), QLatin1String(text));
        EXPECT_EQ(form->text(QLatin1String(feld)), QLatin1String(text));
        dlg.fehler(QStringLiteral("'%1' ist kein gültiger Fließkommawert").arg(QLatin1String(text)));
        form->druckOKClick();
        EXPECT_TRUE(form->isVisible()) << feld;
        EXPECT_TRUE(dateien().isEmpty()) << feld;
        form->setzeText(QLatin1String(feld), QStringLiteral("0,00"));
    }
    EXPECT_TRUE(log.isEmpty());

    // The levy rate is hidden for the payslip, so "4,5,1" is not converted and is stored in the
    // options file as typed.
    form->setzeText("DBedit", QStringLiteral("4,5,1"));
    ausfuehren(Berichtsart::Lohnabrechnung);
    EXPECT_EQ(log.value(1), QStringLiteral("Lohnabrechnung(FIRMA1,ABR,3,3,2016,0)"));
    EXPECT_EQ(lesen("FIRMA1DruOpt.dat"), QByteArray("3;4,5,1;0,42;1;4;0;2;0;0,00;0;0,00;0,00;6;0"));
}

TEST_F(DispatcherTest, VerborgenerZeitraumWirdNichtGeprueft) {
    // The month fields are set before ausfuehren, and preparing the form keeps them. The address
    // list hides the period, so 0 and 77 are not checked.
    form->setzeText("AbfrageMonatVonEdit", QStringLiteral("0"));
    form->setzeText("AbfrageMonatBisEdit", QStringLiteral("77"));
    ausfuehren(Berichtsart::DienstnehmerAdressen);
    EXPECT_EQ(log, (QStringList{"DienstnehmerAdressen(FIRMA1,PER)", "Anzeigen(10,10)"}));
    log.clear();
    ausfuehren(Berichtsart::UrlaubsZeitkonten);
    // The holiday accounts pass 0 and 77 to their writer unchecked too.
    EXPECT_EQ(log.value(0), QStringLiteral("UrlaubsZeitkonto(FIRMA1,ABR,0,77,2016,0)"));
}

TEST_F(DispatcherTest, OptionsdateiDieNichtGeschriebenWerdenKannLaesstDasFensterOffen) {
    BerichtVorbereiten(Berichtsart::DienstnehmerZeiten, form.get());
    // A folder at the options file's path makes the write fail; the writer is never called, so the
    // options are stored before the report runs.
    QDir().mkdir(pfad("FIRMA1DruOpt.dat"));
    dlg.fehler(QStringLiteral("I/O-Fehler 5"));
    form->druckOKClick();
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(log.isEmpty());
}

}  // namespace

// ---- the program's own writer: payslip button, OK, the viewer lists the payslip ------------
#include "output/TDruckShowForm.h"
#include "store/Abrechnungsdatensatz.h"
#include "store/Personaldatensatz.h"
#include "store/Satzdatei.h"

#include <QComboBox>

namespace {

// These tests put the program's own writers back in place of the recorders.
class LohnzettelEndeZuEnde : public DispatcherTest {
protected:
    // employees 1 "Berger" and 2 "Ohnesatz"
    static void bergerUndOhnesatz() {
        QList<Datensatz> per;
        for (const auto& [nr, name] : {std::pair{1, "Berger"}, std::pair{2, "Ohnesatz"}}) {
            Personaldatensatz p;
            p.setPersNr(nr);
            p.setText("FamName", QString::fromUtf8(name));
            per << p;
        }
        Satzdatei(QStringLiteral("FIRMA1.PER"), Personaldatensatz::Groesse).schreiben(per, QStringLiteral("FIRMA1.TMP"));
    }
};

TEST_F(LohnzettelEndeZuEnde, OkZeigtDenLohnzettelImBetrachter) {
    // One employee and one March 2016 record, so the check finds nothing missing and the payslip
    // is written.
    berichtsschreiber() = StandardBerichtsschreiber();
    Personaldatensatz p;
    p.setPersNr(1);
    p.setText("Vorname", QStringLiteral("Anna"));
    p.setText("FamName", QStringLiteral("Berger"));
    Satzdatei(QStringLiteral("FIRMA1.PER"), Personaldatensatz::Groesse).schreiben({p}, QStringLiteral("FIRMA1.TMP"));
    Abrechnungsdatensatz a;
    a.setSchluessel(1, 2016, 3, 0);
    a.setZahl("Brutto", 2500);
    a.setZahl("Auszahlungsbetrag", 1735.07L);
    Satzdatei(QStringLiteral("FIRMA1.ABR"), Abrechnungsdatensatz::Groesse).schreiben({a}, QStringLiteral("FIRMA1.TMA"));

    // Kept so the test can tell that OK created a new viewer rather than reusing the old one.
    TDruckShowForm* vorher = DruckShowForm;
    BerichtVorbereiten(Berichtsart::Lohnabrechnung, form.get());
    form->druckOKClick();
    EXPECT_FALSE(form->isVisible());
    ASSERT_NE(DruckShowForm, nullptr);
    ASSERT_NE(DruckShowForm, vorher);
    // The payslip opens the viewer with font size 10, as the recorder's Anzeigen(10,10) showed.
    EXPECT_EQ(DruckShowForm->SchriftgradComboBox->currentText(), QStringLiteral("10"));
    const QStringList zeilen = AngezeigteZeilen(*DruckShowForm);
    EXPECT_TRUE(zeilen.join(u'\n').contains(QStringLiteral("Berger"))) << zeilen.join(u'\n').toStdString();
    EXPECT_TRUE(existiert("KALM.TXT"));
    EXPECT_EQ(lesen("FIRMA1DruOpt.dat"), QByteArray("3;4,5;0,42;1;4;0;2;0;0,00;0;0,00;0,00;6;0"));
    DruckShowForm->close();
}

// a report longer than the writer's buffer: its copies are made as it is written, and they are
// those of the work file the viewer finds
TEST_F(LohnzettelEndeZuEnde, LangerBerichtHatDieKopienSeinerArbeitsdatei) {
    berichtsschreiber() = StandardBerichtsschreiber();
    QList<Datensatz> per, abr;
    // 400 employees with "&" and "<" in their names make the report larger than 256 KiB.
    for (int nr = 1; nr <= 400; ++nr) {
        Personaldatensatz p;
        p.setPersNr(nr);
        p.setText("FamName", QStringLiteral("Name & <%1>").arg(nr));
        per << p;
        Abrechnungsdatensatz a;
        a.setSchluessel(nr, 2016, 3, 0);
        a.setZahl("Brutto", 2000 + nr);
        abr << a;
    }
    Satzdatei(QStringLiteral("FIRMA1.PER"), Personaldatensatz::Groesse).schreiben(per, QStringLiteral("FIRMA1.TMP"));
    Satzdatei(QStringLiteral("FIRMA1.ABR"), Abrechnungsdatensatz::Groesse).schreiben(abr, QStringLiteral("FIRMA1.TMA"));
    const QStringList vorher = dateien();

    ExportFuerExcel = true;
    BerichtVorbereiten(Berichtsart::Lohnabrechnung, form.get());
    form->druckOKClick();
    ExportFuerExcel = false;
    const QByteArray werk = lesen("kalm.doc");
    ASSERT_GT(werk.size(), 256 * 1024);
    // Converts the finished work file with the Excel flag set. The TXT, HTM and CSV copies and the
    // viewer's lines must all equal that conversion.
    const Berichtsumwandlung u = ZeigeBerichtUmwandeln(werk, true);
    EXPECT_EQ(lesen("KALM.TXT"), u.txt);
    EXPECT_EQ(lesen("KALM.HTM"), u.htm);
    EXPECT_EQ(lesen("Kalmora.csv"), u.csv);
    ASSERT_NE(DruckShowForm, nullptr);
    EXPECT_EQ(AngezeigteZeilen(*DruckShowForm), u.zeilen);
    DruckShowForm->close();
    // no temporary file stays beside them
    for (const QString& d : dateien())
        EXPECT_TRUE(vorher.contains(d) || !d.contains(QLatin1String(".tmp"), Qt::CaseInsensitive)) << d.toStdString();
}

TEST_F(LohnzettelEndeZuEnde, PruefungUndLohnzettelLesenDieselbenDatenUndDerBerichtErsetztDieListe) {
    berichtsschreiber() = StandardBerichtsschreiber();
    bergerUndOhnesatz();
    QList<Datensatz> abr;
    // Holiday days of 1.5, 2 and 7 in February, March and April. The March payslip shows 2.00 and
    // a total of 3.50, so April is not counted.
    for (const auto& [monat, urlaub] : {std::pair{2, 1.5L}, std::pair{3, 2.0L}, std::pair{4, 7.0L}}) {
        Abrechnungsdatensatz a;
        a.setSchluessel(1, 2016, monat, 0);
        a.setZahl("UrlaubsKontoTage", urlaub);
        abr << a;
    }
    Satzdatei(QStringLiteral("FIRMA1.ABR"), Abrechnungsdatensatz::Groesse).schreiben(abr, QStringLiteral("FIRMA1.TMA"));
    // Earlier content in the work file; after the run it must hold only the new payslip.
    schreiben("kalm.doc", "voriger Bericht");

    // employee 2 has no record in March: the question (No), then March's payslip of employee 1
    // with the holiday account of February and March; the list does not stay in the work file
    dlg.frage(QStringLiteral("HINWEIS: Für die Dienstnehmer mit Personal Nr.: 2,  wurde im Zeitraum 3/2016 keine "
                             "Abrechnung erfasst! DETAILS ANZEIGEN ?"),
              false);
    BerichtVorbereiten(Berichtsart::Lohnabrechnung, form.get());
    form->druckOKClick();
    const QString bericht = QString::fromLatin1(lesen("kalm.doc"));
    EXPECT_TRUE(bericht.contains(QStringLiteral("Urlaub   :        2.00 Gesamt:         3.50"))) << bericht.toStdString();
    EXPECT_FALSE(bericht.contains(QStringLiteral("Ohnesatz")));
    EXPECT_FALSE(bericht.contains(QStringLiteral("Abrechnung erfasst")));
    // The TXT copy is the work file itself, byte for byte.
    EXPECT_EQ(lesen("KALM.TXT"), lesen("kalm.doc"));
    ASSERT_NE(DruckShowForm, nullptr);
    DruckShowForm->close();
}

// With the real check and the real payslip writer: the check's question, its list and the box
// that closes the list all come before the report's first message, and the report's viewer last.
TEST_F(LohnzettelEndeZuEnde, FrageDerPruefungKommtVorDerErstenMeldungUndDemBetrachterDesBerichts) {
    berichtsschreiber() = StandardBerichtsschreiber();
    bergerUndOhnesatz();
    Abrechnungsdatensatz a;
    a.setSchluessel(1, 2016, 3, 0);
    Satzdatei(QStringLiteral("FIRMA1.ABR"), Abrechnungsdatensatz::Groesse).schreiben({a}, QStringLiteral("FIRMA1.TMA"));

    // each box and the report's viewer, with the first line of the viewer open at that moment
    QStringList ablauf;
    // The first line of the visible viewer, or "-" when none is open.
    const auto offen = [] {
        return DruckShowForm && DruckShowForm->isVisible() ? AngezeigteZeilen(*DruckShowForm).value(0)
                                                           : QStringLiteral("-");
    };
    // Notes every box's text along with the viewer state, then forwards it to dlg, so dlg's queued
    // answers and expectations still apply.
    struct Mitschrift : Dialoge {
        std::function<void(const QString&)> notieren;
        Dialoge* weiter = nullptr;
        void Nachricht(const QString& t) override { notieren(t); weiter->Nachricht(t); }
        void Fehler(const QString& t) override { notieren(t); weiter->Fehler(t); }
        bool Frage(const QString& t) override { notieren(t); return weiter->Frage(t); }
        bool Eingabe(const QString& ti, const QString& t, QString& w, bool m) override {
            notieren(t);
            return weiter->Eingabe(ti, t, w, m);
        }
    } mitschrift;
    mitschrift.notieren = [&](const QString& t) { ablauf << t + QStringLiteral(" | ") + offen(); };
    mitschrift.weiter = &dlg;
    // Restored before the first ASSERT, so an early return cannot leave the global pointing at
    // this local object.
    dialogeSetzen(&mitschrift);
    auto& s = berichtsschreiber();
    // The original Anzeigen is captured by value before the slot is replaced, so the wrapper calls
    // the real viewer and not itself.
    s.Anzeigen = [&, anzeigen = s.Anzeigen](int groesse, const QString& text) {
        const bool gezeigt = anzeigen(groesse, text);
        ablauf << QStringLiteral("Betrachter | ") + offen();
        return gezeigt;
    };

    // "3-4/2016" because the to-month is set to 4.
    const QString frage = QStringLiteral("HINWEIS: Für die Dienstnehmer mit Personal Nr.: 2,  wurde im Zeitraum 3-4/2016 "
                                         "keine Abrechnung erfasst! DETAILS ANZEIGEN ?");
    const QString schliessen = QStringLiteral("    Liste schließen und weiter zum Bericht ...   ");
    const QString monatlich = QStringLiteral("Monats-Lohnzettel werden jeweils nur für einen Abrechnungsmonat erstellt!");
    // Yes shows the missing-records list in a viewer; the close box appears while that list is
    // open; the monthly message follows with no viewer; then the report's viewer opens.
    dlg.frage(frage, true).nachricht(schliessen).nachricht(monatlich);
    BerichtVorbereiten(Berichtsart::Lohnabrechnung, form.get());
    form->setzeText("AbfrageMonatBisEdit", QStringLiteral("4"));
    form->druckOKClick();
    dialogeSetzen(&dlg);
    ASSERT_NE(DruckShowForm, nullptr);
    const QString bericht = AngezeigteZeilen(*DruckShowForm).join(u'\n');
    const QStringList erwartet{
        frage + QStringLiteral(" | -"),
        schliessen
            + QStringLiteral(" | Für folgende nicht abgemeldete Dienstnehmer wurde im Zeitraum 3-4/2016 keine Abrechnung erfasst!"),
        monatlich + QStringLiteral(" | -"),
        QStringLiteral("Betrachter | ") + AngezeigteZeilen(*DruckShowForm).value(0),
    };
    EXPECT_EQ(ablauf.join(u'\n').toStdString(), erwartet.join(u'\n').toStdString());
    EXPECT_TRUE(bericht.contains(QStringLiteral("Berger"))) << bericht.toStdString();
    EXPECT_FALSE(bericht.contains(QStringLiteral("Abrechnung erfasst")));
    DruckShowForm->close();
}

}  // namespace
