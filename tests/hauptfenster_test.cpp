// The main window's menus, toolbar, links, show steps and commands in both editions, offscreen,
// with a recording shell and clipboard.
#include "editions/Ausgabeparameter.h"
#include "output/TDruckShowForm.h"
#include "payroll/PersFormModell.h"
#include "payroll/TPersForm.h"
#include "payroll/TPersFormLohnarten.h"
#include "platform/Fehler.h"
#include "platform/Hilfsfenster.h"
#include "platform/Shell.h"
#include "platform/Zwischenablage.h"
#include "shell/Hauptbefehle.h"
#include "shell/TAdresseForm.h"
#include "shell/TDatenForm.h"
#include "shell/THauptmenue.h"
#include "shell/THilfeForm.h"
#include "shell/TKalenderForm.h"
#include "store/Dienstgeberdatensatz.h"
#include "store/Einstellungen.h"
#include "store/Globale.h"
#include "store/Installation.h"
#include "store/Satzdatei.h"
#include "support/Arbeitsordner.h"
#include "support/Ausgabename.h"

#include <QAbstractButton>
#include <QAction>
#include <QListWidget>
#include <QApplication>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolBar>

namespace {

using Art = ShellAufzeichnung::Art;

class Hauptfenster : public Arbeitsordner, public testing::WithParamInterface<const Ausgabeparameter*> {
protected:
    void SetUp() override {
        Arbeitsordner::SetUp();
        zqTestApp();
        ParameterSetzen(*GetParam());
        leereFirmaEinrichten();
        // no welcome panel unless a test asks for it
        schreiben("keinStartAssistent.opt", "x");
        shellSetzen(&sh);
        zwischenablageSetzen(&ablage);
    }
    void TearDown() override {
        shellSetzen(nullptr);
        zwischenablageSetzen(nullptr);
        ParameterSetzen(Ausgabe2016);
        Arbeitsordner::TearDown();
    }
    int jahr() const { return GetParam()->ABRECHNUNGSjAHRconst; }
    static QAction* punkt(QWidget& w, const QString& name) {
        for (QAction* a : w.findChildren<QAction*>())
            if (a->objectName() == name) return a;
        return nullptr;
    }
    static void klicken(QWidget* w) {
        QMouseEvent los(QEvent::MouseButtonRelease, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &los);
    }
    ShellAufzeichnung sh;
    ZwischenablageMerker ablage;
};

struct Menuepunkt {
    const char* name;
    const char* text;
    QKeySequence kurz;
};

TEST_P(Hauptfenster, MenuepunkteMitTextUndKurztaste) {
    THauptmenue w;
    w.show();
    const Menuepunkt punkte[] = {
        {"neu1", "neu", {}},
        {"Dienstgeberauswhlen1", "&Dienstgeber auswählen", QKeySequence(Qt::CTRL | Qt::Key_F)},
        {"Kennwortndern1", "&Kennwort ändern", {}},
        {"Datensichern1", "Daten &sichern und wiederherstellen", {}},
        {"Beenden1", "B&eenden", {}},
        {"Personaldaten1", "Dienstnehmer und &Abrechnung", QKeySequence(Qt::CTRL | Qt::Key_A)},
        {"DienstgeberDatenbearbeiten1", "&Dienstgeber-Daten bearbeiten", QKeySequence(Qt::CTRL | Qt::Key_D)},
        {"StandortDatenbearbeiten1", "&Standort-Daten bearbeiten", {}},
        {"KostenstellenDatenbearbeiten1", "&Kostenstellen-Daten bearbeiten", {}},
        {"Lohnzettel1", "&Lohn- Gehaltszettel", QKeySequence(Qt::CTRL | Qt::Key_L)},
        {"Lohnkonten1", "Lohn&konten", QKeySequence(Qt::CTRL | Qt::Key_K)},
        {"ELDAOnline1", "ELDA &Online", {}},
        {"AnAbmeldungvonDienstnehmern1", "An- Abmeldung von Dienstnehmern", {}},
        {"HilfezuElda1", "Hilfe zu Elda", {}},
        {"ELDAFehlercodes1", "ELDA-Fehlercodes", {}},
        {"FormularevonBehoerdenUSP1", "Formulare von Behörden (USP)", {}},
        {"SozDokDokumentation1", "SozDok Dokumentation", {}},
        {"Notizen1", "&Notizen", {}},
        {"Exploreroeffnen1", "E&xplorer öffnen", {}},
        {"Lohndatenfreigeben1", "Lohndaten &freigeben", {}},
        {"LOGObearbeiten1", "LOGO (für Berichte) bearbeiten", {}},
        {"Formulare1", "Formulare ...", {}},
        {"Autobackupausschalten1", "Autobackup ausschalten", {}},
        {"StartAssistent1", "Start-Assistent", {}},
        {"SchulungsVideos1", "&Schulungs-Videos", {}},
        {"Handbuch1", "&Handbuch", QKeySequence(Qt::Key_F1)},
        {"HilfezurelektronischenbermittlungELDA1", "Hilfe zur elektronischen Übermittlung (ELDA)", {}},
        {"Versichertenmeldungen1", "Versichertenmeldungen", {}},
        {"SupportOnline1", "Support online", {}},
        {"SupportperMail1", "&Support per Mail", {}},
        {"BestellungperInternet1", "Bestellung per Internet", {}},
        {"UpdatesOnline1", "online über Updates informieren ...", {}},
        {"UpdateperMailbestellen1", "Update per Mail bestellen ...", {}},
        {"VersionsInfo1", "Versions-Info", {}},
        {"OrdnerInfo1", "Ordner-Info", {}},
    };
    for (const Menuepunkt& p : punkte) {
        QAction* a = punkt(w, QLatin1String(p.name));
        ASSERT_TRUE(a) << p.name;
        EXPECT_EQ(a->text(), QString::fromUtf8(p.text)) << p.name;
        EXPECT_EQ(a->shortcut(), p.kurz) << p.name;
        EXPECT_TRUE(a->isVisible()) << p.name;
    }
    // the menu bar in its order
    QStringList menues;
    for (QAction* m : w.menuBar()->actions()) menues << m->text();
    EXPECT_EQ(menues, QStringList({"&Dienstgeber", "&Bearbeiten", "Be&richte", "&elektronische Übermittlung",
                                   "E&xtras", "&Hilfe"}));

    // the edition's own items
    const bool neu = GetParam()->FernwartungProgramm;
    EXPECT_EQ(punkt(w, "VorJahrBearbeiten")->text(), "Jahr " + QString::number(jahr() - 1) + " bearbeiten ...");
    EXPECT_TRUE(punkt(w, "VorJahrBearbeiten")->isVisible());
    EXPECT_EQ(punkt(w, "Fernwartung1")->text(), neu ? QStringLiteral("Fernwartung starten") : QStringLiteral("Fernwartung"));
    EXPECT_EQ(punkt(w, "N2014Monate16bearbeiten1")->isVisible(), GetParam()->Menue2014Halbjahr);
    EXPECT_EQ(punkt(w, "meineNotizen1") != nullptr, GetParam()->MeineNotizenUndOrdner);
    EXPECT_EQ(punkt(w, "meinOrdner1") != nullptr, GetParam()->MeineNotizenUndOrdner);
    EXPECT_EQ(punkt(w, "auflaufendeAktualisierungprfen1") != nullptr, GetParam()->AktualisierungsHinweis);
    EXPECT_EQ(w.findChild<QWidget*>("Panel3") != nullptr, GetParam()->AktualisierungsHinweis);
    if (auto* p3 = w.findChild<QWidget*>("Panel3")) {
        EXPECT_TRUE(p3->isVisible());
    }
    EXPECT_EQ(w.findChild<QLabel*>("Image1")->toolTip().isEmpty(), !GetParam()->BildAusblendenHinweis);
}

TEST_P(Hauptfenster, WerkzeugleisteMitAchtzehnKnoepfenInDerReihenfolge) {
    THauptmenue w;
    QStringList hinweise;
    for (QAction* a : w.findChild<QToolBar*>("ToolBar1")->actions())
        if (a->isVisible()) hinweise << a->toolTip();
    EXPECT_EQ(hinweise, QStringList({"Dienstgeber auswählen", "Dienstgeber-Daten bearbeiten",
                                     "Dienstnehmer und Abrechnung", "Bericht Lohn / Gehaltszettel",
                                     "Überweisungs- und Buchungsliste Lohn / Gehaltszettel",
                                     "Bericht Beitragsnachweisung", "Bericht Lohnsteuer DB DZ Kommunalsteuer",
                                     "Jahreslohnzettel mit Formular L16 drucken",
                                     "Jahreslohnzettel ELDA-Datenträger erstellen",
                                     "Bericht Kommunalsteuererklärung (jährlich)", "Bericht Lohnkonten",
                                     "Daten sichern und wiederherstellen", "Kalender", "Rechner",
                                     "gescannte Dokumente anzeigen", "Handbuch", "Schulungs-Videos ansehen",
                                     "Einstellungen speichern und Programm beenden"}));
}

TEST(Neujahrshinweis, FaelligImDezemberUndImJaennerDanach) {
    const struct {
        const Ausgabeparameter* p;
        QDate heute;
        bool faellig;
    } faelle[] = {
        {&Ausgabe2016, {2016, 11, 30}, false}, {&Ausgabe2016, {2016, 12, 1}, true},
        {&Ausgabe2016, {2017, 1, 15}, true},   {&Ausgabe2016, {2016, 1, 15}, false},
        {&Ausgabe2016, {2018, 12, 3}, true},   {&Ausgabe2016, {2017, 2, 1}, false},
        {&Ausgabe2015, {2015, 11, 30}, false}, {&Ausgabe2015, {2015, 12, 24}, true},
        {&Ausgabe2015, {2016, 1, 1}, true},    {&Ausgabe2015, {2015, 1, 31}, false},
    };
    for (const auto& f : faelle) {
        ParameterSetzen(*f.p);
        EXPECT_EQ(NeujahrsHinweisFaellig(f.heute), f.faellig)
            << f.p->Programmname.toStdString() << " " << f.heute.toString().toStdString();
    }
    ParameterSetzen(Ausgabe2015);
    EXPECT_TRUE(NeujahrsHinweisText().contains(QStringLiteral("Abrechnungs-Jahr 2016 geändert")));
    EXPECT_TRUE(NeujahrsHinweisText().endsWith(QStringLiteral(" oder per e-Mail: ") + HerstellerBueroMail));
    ParameterSetzen(Ausgabe2016);
}

// the show steps run once per real show: showing a visible window again runs nothing
TEST_P(Hauptfenster, NeujahrshinweisEinmalJeAnzeigen) {
    zeit.stellen(QDateTime(QDate(jahr(), 12, 2), QTime(8, 0)));
    THauptmenue w;
    dlg.nachricht(NeujahrsHinweisText());
    w.show();
    w.showMaximized();
    w.show();
    EXPECT_TRUE(dlg.vollstaendig());
    w.hide();
    dlg.nachricht(NeujahrsHinweisText());
    w.show();
    EXPECT_TRUE(dlg.vollstaendig());
}

TEST_P(Hauptfenster, VorjahrStartetDieAndereAusgabeAusDemProgrammordner) {
    THauptmenue w;
    w.show();
    const QString vorjahr = QString::number(jahr() - 1);
    dlg.nachricht("Kalmora öffnet jetzt das Fenster für das Abrechnungsjahr " + vorjahr + " klicken Sie auf OK!");
    punkt(w, "VorJahrBearbeiten")->trigger();
    ASSERT_EQ(sh.aufrufe.size(), 1);
    EXPECT_EQ(sh.aufrufe[0].art, Art::Starten);
    EXPECT_EQ(sh.aufrufe[0].ziel, QCoreApplication::applicationDirPath() + "/ZQ" + vorjahr + ".exe");
    EXPECT_TRUE(sh.aufrufe[0].argumente.isEmpty());
    EXPECT_EQ(sh.aufrufe[0].ordner, Datenordner());

    dlg.nachricht("Kalmora öffnet jetzt das Fenster für den Abrechnungszeitraum 2014 07-12 klicken Sie auf OK!");
    punkt(w, "N2014Monate16bearbeiten1")->trigger();
    EXPECT_EQ(sh.aufrufe.last().ziel, QCoreApplication::applicationDirPath() + "/ZQ201407.exe");
}

TEST_P(Hauptfenster, ProgrammeUndDateienUeberDieShell) {
    THauptmenue w;
    w.resize(1000, 700);
    w.show();
    const QString dg = QStringLiteral("FIRMA1");
    const struct {
        const char* punkt;
        Art art;
        QString ziel;
        QStringList argumente;
    } faelle[] = {
        {"Datensichern1", Art::Starten, "kalmBackup.exe", {"ZQ"}},
        {"StandortDatenbearbeiten1", Art::Starten, "Tovalin.exe", {dg}},
        {"KostenstellenDatenbearbeiten1", Art::Starten, "Brenvik.exe", {dg}},
        {"RechnerKnopf", Art::Starten, "calc", {}},
        {"Datensichern1Knopf", Art::Starten, "kalmBackup.exe", {"ZQ"}},
        {"Exploreroeffnen1", Art::Starten, "explorer.exe", {Datenordner()}},
        {"Formulare1", Art::Starten, "explorer.exe", {Datenordner() + QDir::separator() + "Formulare"}},
        {"Handbuch1", Art::Oeffnen, "ZQ_Handbuch.pdf", {}},
        {"Handbuch1Knopf", Art::Oeffnen, "ZQ_Handbuch.pdf", {}},
        {"AnAbmeldungvonDienstnehmern1", Art::Oeffnen, "HTML\\VersichertenMeldungElda.pdf", {}},
        {"Versichertenmeldungen1", Art::Oeffnen, "HTML\\VersichertenMeldungElda.pdf", {}},
        {"ELDAFehlercodes1", Art::Oeffnen, "EldaFehlerCodes.xls", {}},
        {"Notizen1", Art::Oeffnen, "ElUeNoti.TXT", {}},
        {"ELDAOnline1", Art::Oeffnen, EldaOnlineAdresse, {}},
        {"FormularevonBehoerdenUSP1", Art::Oeffnen,
         FormularsucheAdresse + "/Portal.Node/usp/public/formularsuche/start", {}},
        {"SozDokDokumentation1", Art::Oeffnen, SozDokAdresse, {}},
        {"Fernwartung1", GetParam()->FernwartungProgramm ? Art::Starten : Art::Oeffnen,
         GetParam()->FernwartungProgramm ? "Fernwartung.exe" : HerstellerWebadresse + "/Fernwartung.htm",
         GetParam()->FernwartungProgramm ? QStringList{dg} : QStringList{}},
    };
    for (const auto& f : faelle) {
        sh.aufrufe.clear();
        QAction* a = punkt(w, QLatin1String(f.punkt));
        ASSERT_TRUE(a) << f.punkt;
        a->trigger();
        ASSERT_EQ(sh.aufrufe.size(), 1) << f.punkt;
        EXPECT_EQ(sh.aufrufe[0].art, f.art) << f.punkt;
        EXPECT_EQ(sh.aufrufe[0].ziel, f.ziel) << f.punkt;
        EXPECT_EQ(sh.aufrufe[0].argumente, f.argumente) << f.punkt;
    }
    // the employer box opens the working folder too
    sh.aufrufe.clear();
    klicken(w.findChild<QLabel*>("DienstgeberLabel"));
    ASSERT_EQ(sh.aufrufe.size(), 1);
    EXPECT_EQ(sh.aufrufe[0].argumente, QStringList{Datenordner()});
    // the navigator gets the room of the window
    sh.aufrufe.clear();
    klicken(w.findChild<QLabel*>("WegweiserImage"));
    ASSERT_EQ(sh.aufrufe.size(), 1);
    EXPECT_EQ(sh.aufrufe[0].ziel, QStringLiteral("Wegweiser.exe"));
    EXPECT_EQ(sh.aufrufe[0].argumente, QStringList({QString::number(w.frameGeometry().width() - 720),
                                                    QString::number(w.frameGeometry().height() - 120)}));
}

TEST_P(Hauptfenster, SeitenUndMailsDesHerstellers) {
    THauptmenue w;
    w.show();
    const QString hinweis = QStringLiteral("Hinweis: Internetverbindung erforderlich ...");
    dlg.nachricht(hinweis)
        .nachricht("Senden Sie bitte eine Mail mit Ihren Fragen an: " + HerstellerSupportMail +
                   " - Ihre Supportanfrage wird so rasch als möglich bearbeitet!")
        .nachricht(hinweis)
        .nachricht(hinweis)
        .nachricht("Senden Sie bitte eine Mail an " + HerstellerVertriebMail + " mit Angabe Ihrer Rechnungs-Adresse ...")
        .nachricht("Sie arbeiten mit Version: " + GetParam()->Versionstext);
    for (const char* p : {"SupportOnline1", "SupportperMail1", "BestellungperInternet1", "UpdatesOnline1",
                          "UpdateperMailbestellen1", "VersionsInfo1"})
        punkt(w, QLatin1String(p))->trigger();
    QStringList ziele;
    for (const auto& a : sh.aufrufe) ziele << a.ziel;
    EXPECT_EQ(ziele, QStringList({HerstellerWebadresse + "/Support.htm",
                                  "mailto:" + HerstellerSupportMail + "?subject=Kalmora%20Support%21%20%28ZQ%20" +
                                      GetParam()->Versionstext + "%29",
                                  HerstellerWebadresse + "/Kontakt.htm", HerstellerWebadresse + "/Updates.htm",
                                  "mailto:" + HerstellerVertriebMail +
                                      "?subject=Bestellung%20UPDATE%20ZQ&body=Meine-Adresse%3A"}));
    if (GetParam()->AktualisierungsHinweis) {
        sh.aufrufe.clear();
        punkt(w, "auflaufendeAktualisierungprfen1")->trigger();
        EXPECT_EQ(sh.aufrufe[0].ziel, HerstellerWebadresse + "/Updates_ZQ_" + QString::number(jahr()) + ".htm");
        EXPECT_FALSE(w.findChild<QWidget*>("Panel3")->isVisible());
        w.hide();
        w.show();
        EXPECT_TRUE(w.findChild<QWidget*>("Panel3")->isVisible());
        klicken(w.findChild<QLabel*>("Label37"));
        EXPECT_FALSE(w.findChild<QWidget*>("Panel3")->isVisible());
    }
}

TEST_P(Hauptfenster, NotizenOrdnerUndOrdnerInfoImArbeitsordner) {
    THauptmenue w;
    const QString ordner = QDir::toNativeSeparators(QDir::currentPath());
    dlg.nachricht(ordner + QDir::separator());
    punkt(w, "OrdnerInfo1")->trigger();
    EXPECT_EQ(ablage.inhalt, ordner + QDir::separator());
    if (!GetParam()->MeineNotizenUndOrdner) return;

    sh.aufrufe.clear();
    punkt(w, "meineNotizen1")->trigger();
    EXPECT_EQ(lesen("FIRMA1_ZQ_Notizen.TXT"), QByteArray("Meine Notizen zu ZQ \"FIRMA1\": \r\n"));
    schreiben("FIRMA1_ZQ_Notizen.TXT", "eigener Text");
    punkt(w, "meineNotizen1")->trigger();
    EXPECT_EQ(lesen("FIRMA1_ZQ_Notizen.TXT"), QByteArray("eigener Text"));
    ASSERT_EQ(sh.aufrufe.size(), 2);
    EXPECT_EQ(sh.aufrufe[1].ziel, QStringLiteral("FIRMA1_ZQ_Notizen.TXT"));

    sh.aufrufe.clear();
    punkt(w, "meinOrdner1")->trigger();
    const QString meiner = ordner + QDir::separator() + "meinOrdner_ZQ_FIRMA1";
    EXPECT_TRUE(QFileInfo(pfad("meinOrdner_ZQ_FIRMA1")).isDir());
    ASSERT_EQ(sh.aufrufe.size(), 1);
    EXPECT_EQ(sh.aufrufe[0].ziel, QStringLiteral("explorer.exe"));
    EXPECT_EQ(sh.aufrufe[0].argumente, QStringList{meiner});
    EXPECT_EQ(ablage.inhalt, meiner + QDir::separator());
}

TEST_P(Hauptfenster, BildAusblendenUndLogo) {
    {
        THauptmenue w;
        w.show();
        QLabel* bild = w.findChild<QLabel*>("Image1");
        EXPECT_TRUE(bild->isVisible());
        dlg.frage("Wollen Sie das Bild wirklich ausblenden?", false);
        QMouseEvent doppel(QEvent::MouseButtonDblClick, QPointF(2, 2), bild->mapToGlobal(QPointF(2, 2)),
                           Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(bild, &doppel);
        EXPECT_TRUE(bild->isVisible());
        dlg.frage("Wollen Sie das Bild wirklich ausblenden?", true);
        QCoreApplication::sendEvent(bild, &doppel);
        EXPECT_FALSE(bild->isVisible());
        EXPECT_EQ(lesen("TarnwellPic.dat"), QByteArray("Tarnwell Bild entfernt"));
    }
    THauptmenue w;
    w.show();
    EXPECT_FALSE(w.findChild<QLabel*>("Image1")->isVisible());

    dlg.nachricht(
           "Kalmora öffnet jetzt die Datei \"LOGO.bmp\" mit dem in Ihrer Version von Windows registrierten Programm. "
           "Wählen Sie zur Bearbeitung einen Bild-Editor (z.B. Paint) aus. Wenn Sie Hilfe zum Einfügen Ihres "
           "Firmenlogos benötigen, kontaktieren Sie uns bitte!")
        .nachricht("Die Datei LOGO.bmp existiert nicht. Erstellen Sie bitte eine neue Datei mit Ihrem "
                   "Bildbearbeitungsprogramm.");
    punkt(w, "LOGObearbeiten1")->trigger();
    ASSERT_EQ(sh.aufrufe.size(), 1);
    EXPECT_EQ(sh.aufrufe[0].ziel, QStringLiteral("LOGO.bmp"));
}

TEST_P(Hauptfenster, LinksLeuchtenGelbBisDieMausUeberDenHintergrundGeht) {
    THauptmenue w;
    w.show();
    QLabel* konten = nullptr;
    int links = 0;
    for (QLabel* l : w.findChildren<QLabel*>()) {
        if (l->text() == QStringLiteral("· Lohnkonten")) konten = l;
        if (l->text().startsWith(QStringLiteral("· "))) ++links;
    }
    EXPECT_EQ(links, 19);
    ASSERT_TRUE(konten);
    EXPECT_EQ(konten->palette().color(QPalette::WindowText), QColor(0xFF, 0xFF, 0xFF));
    QEnterEvent rein(QPointF(1, 1), QPointF(1, 1), konten->mapToGlobal(QPointF(1, 1)));
    QCoreApplication::sendEvent(konten, &rein);
    EXPECT_EQ(konten->palette().color(QPalette::WindowText), QColor(0xFF, 0xFF, 0x88));
    QWidget* panel = w.findChild<QWidget*>("Panel2");
    QMouseEvent ueber(QEvent::MouseMove, QPointF(panel->width() - 1, panel->height() - 1),
                      panel->mapToGlobal(QPointF(panel->width() - 1, panel->height() - 1)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(panel, &ueber);
    EXPECT_EQ(konten->palette().color(QPalette::WindowText), QColor(0xFF, 0xFF, 0xFF));
}

TEST_P(Hauptfenster, WillkommenEntwicklerUndWegweiserBeimAnzeigen) {
    QFile::remove(pfad(QStringLiteral("keinStartAssistent.opt")));
    schreiben("developmentToos.cfg", "");
    schreiben("Vers_De.cfg", "");
    THauptmenue w;
    w.resize(1200, 700);
    w.show();
    QWidget* starter = w.findChild<QWidget*>("StarterPanel");
    EXPECT_TRUE(starter->isVisible());
    // below the link panels, down to 5 pixels above the client area's bottom
    const QSize innen = w.centralWidget()->size();
    EXPECT_GT(starter->y(), w.findChild<QWidget*>("Panel2")->geometry().bottom());
    EXPECT_EQ(starter->geometry().left(), 1);
    EXPECT_EQ(starter->geometry().bottom(), innen.height() - 6);
    EXPECT_TRUE(w.findChild<QWidget*>("DevTestPanel")->isVisible());
    QLabel* wegweiser = w.findChild<QLabel*>("WegweiserImage");
    EXPECT_TRUE(wegweiser->isVisible());
    const QRect aussen = w.frameGeometry();
    EXPECT_EQ(wegweiser->mapToGlobal(QPoint(0, 0)),
              aussen.topLeft() + QPoint(aussen.width() - 720 + 112, aussen.height() - 162));
    EXPECT_EQ(wegweiser->width(), 569);

    // developer controls: a part of the test text, a wrong number gives the conversion error
    w.findChild<QLineEdit*>("checkStringLengthEdit")->setText(QStringLiteral("ABCDEFGH"));
    w.findChild<QLineEdit*>("VonZeichenEdit")->setText(QStringLiteral("3"));
    w.findChild<QLineEdit*>("LaengeEdit")->setText(QStringLiteral("4"));
    w.findChild<QPushButton*>("TeilstringButton")->click();
    EXPECT_EQ(w.findChild<QLineEdit*>("TeilstringEdit")->text(), QStringLiteral("CDEF"));
    w.findChild<QLineEdit*>("LaengeEdit")->setText(QStringLiteral("x"));
    dlg.fehler("'x' ist kein gültiger Integerwert");
    w.findChild<QPushButton*>("TeilstringButton")->click();

    // a low window leaves the navigator hidden
    w.hide();
    w.resize(1000, 560);
    w.show();
    EXPECT_FALSE(wegweiser->isVisible());
}

TEST(Teilstring, VonUndLaengeWieDieEntwicklerfelder) {
    const struct {
        const char *von, *laenge, *ergebnis;
    } faelle[] = {{"1", "3", "ABC"}, {"0", "2", "AB"}, {"7", "5", "GH"}, {"9", "1", ""}, {"2", "0", ""}, {"2", "-1", ""}};
    for (const auto& f : faelle)
        EXPECT_EQ(Teilstring(QStringLiteral("ABCDEFGH"), QLatin1String(f.von), QLatin1String(f.laenge)),
                  QLatin1String(f.ergebnis))
            << f.von << "," << f.laenge;
    EXPECT_THROW(Teilstring(QStringLiteral("ABC"), QStringLiteral("a"), QStringLiteral("1")), KonvertierungsFehler);
}

// the windows below the shell reach the calendar and the text viewer through the hooks
TEST_P(Hauptfenster, KalenderUndTextbetrachterFuerAlleAufrufer) {
    schreiben("Lohnarten.TXT", "100 Gehalt\r\n");
    THauptmenue w;
    KalenderForm = nullptr;
    punkt(w, "KalenderKnopf")->trigger();
    ASSERT_TRUE(KalenderForm);
    TKalenderForm* erster = KalenderForm;
    KalenderOeffnen();
    ASSERT_TRUE(KalenderForm);
    EXPECT_NE(KalenderForm.data(), erster);
    TDruckShowForm::kalenderHook();
    EXPECT_TRUE(KalenderForm->isVisible());

    PersFormModell modell;
    TPersFormLohnarten lohnarten(modell);
    QPushButton* liste = nullptr;
    for (QPushButton* b : lohnarten.findChildren<QPushButton*>())
        if (b->text().startsWith(QStringLiteral("Liste der Codes"))) liste = b;
    ASSERT_TRUE(liste);
    liste->click();
    ASSERT_TRUE(HilfeForm);
    EXPECT_EQ(HilfeForm->windowTitle(), QStringLiteral("INFO: Lohnarten"));
    HilfeTextOeffnen(QStringLiteral("Lohnarten.TXT"), QStringLiteral("INFO: Versuch"));
    EXPECT_EQ(HilfeForm->windowTitle(), QStringLiteral("INFO: Versuch"));
    // the employer data window's code list: a missing file ends the command with the error box
    TAdresseForm adressen;
    dlg.fehler("I/O-Fehler 2");
    adressen.Button3->click();
    schreiben("VersicherungsTraeger.txt", "11 Wien\r\n");
    adressen.Button3->click();
    EXPECT_EQ(HilfeForm->windowTitle(), QStringLiteral("INFO: Versicherungsträger"));
    // the employee window's calendar and code-list buttons
    TPersForm pers;
    TKalenderForm* vorher = KalenderForm;
    pers.findChild<QAbstractButton*>("SpeedButton2")->click();
    EXPECT_NE(KalenderForm.data(), vorher);
    schreiben("ArtLohnzettel.txt", "01 Lohnzettel\r\n");
    pers.findChild<QAbstractButton*>("SpeedButton34")->click();
    EXPECT_EQ(HilfeForm->windowTitle(), QStringLiteral("INFO: Art des Lohnzettels (elektronische Übermittlung)"));
    EXPECT_EQ(HilfeForm->HilfeListBox->count(), 1);
    for (QWidget* f : QApplication::topLevelWidgets())
        if (dynamic_cast<TKalenderForm*>(f) || dynamic_cast<THilfeForm*>(f)) f->close();
}

INSTANTIATE_TEST_SUITE_P(Ausgaben, Hauptfenster, testing::Values(&Ausgabe2016, &Ausgabe2015), Ausgabename);

// a program that is not configured gives a German message naming it, never a crash
TEST(ProgrammNichtGefunden, MeldungNenntDasProgramm) {
    zqTestApp();
    SkriptDialoge d;
    dialogeSetzen(&d);
    ProgrammZuordnen(QStringLiteral("kalmBackup.exe"), QStringLiteral("/nicht/vorhanden/kalmBackup"));
    d.nachricht("Das Programm kalmBackup.exe wurde nicht gefunden.");
    EXPECT_FALSE(shell().Starten(QStringLiteral("kalmBackup.exe"), {QStringLiteral("ZQ")}));
    // a sibling edition is looked for beside the program only
    d.nachricht("Das Programm /nicht/vorhanden/ZQ2015.exe wurde nicht gefunden.");
    EXPECT_FALSE(shell().Starten(QStringLiteral("/nicht/vorhanden/ZQ2015.exe")));
    ProgrammZuordnen(QStringLiteral("kalmBackup.exe"), {});
    dialogeSetzen(nullptr);
    EXPECT_TRUE(d.vollstaendig()) << d.abweichungen().join('\n').toStdString();
}

}  // namespace
