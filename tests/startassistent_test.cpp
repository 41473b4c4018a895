// The start assistant's steps and placement, the training videos window and their launchers,
// offscreen with a recording shell.
#include "payroll/TPersForm.h"
#include "platform/Schulungsvideos.h"
#include "platform/Shell.h"
#include "reports/DruOptFenster.h"
#include "shell/Hilfestarter.h"
#include "shell/StartAssistent.h"
#include "shell/TStartAssistentForm.h"
#include "shell/TVideosForm.h"
#include "shell/Videos.h"
#include "store/Dienstgeberdatensatz.h"
#include "store/Einstellungen.h"
#include "store/Globale.h"
#include "support/Arbeitsordner.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>

namespace {

// a left click on a link label
void klicken(QWidget* w) {
    ASSERT_TRUE(w);
    QMouseEvent e(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::NoButton,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

QStringList geoeffnet(const ShellAufzeichnung& s) {
    QStringList z;
    for (const auto& a : s.aufrufe) z << a.ziel;
    return z;
}

class Fenstertest : public Arbeitsordner {
protected:
    void SetUp() override {
        Arbeitsordner::SetUp();
        zqTestApp();
        shellSetzen(&sh);
    }
    void TearDown() override {
        delete StartAssistentForm;
        delete VideosForm;
        shellSetzen(nullptr);
        SchulungsVideosHook = nullptr;
        TStartAssistentForm::personaldatenBefehl = nullptr;
        TStartAssistentForm::starterPanelAusblenden = nullptr;
        Arbeitsordner::TearDown();
    }
    ShellAufzeichnung sh;
};

// ---- placement and slide ---------------------------------------------------------------------

TEST(AssistentPlatz, ObenStartZielUndWeg) {
    struct Fall {
        const char* was;
        AssistentPlatzEingabe e;
        int oben, start, ziel;
        int anzahl, erste, letzte;
    };
    const Fall faelle[] = {
        // first use on a wide window: one pixel at a time to 100, then to T
        {"breit", {0, 0, 800, 1300, 700, 297, 640, true}, 80, 502, 983, 403 + 884, 502, 983},
        // no first use: multiples of 5 only, ending at the last one not above T
        {"ohne", {0, 0, 800, 1300, 700, 297, 640, false}, 80, 502, 983, 96, 505, 980},
        // first use on a window of exactly 1200: the short slide
        {"1200", {0, 0, 800, 1200, 700, 297, 640, true}, 80, 452, 883, 86, 455, 880},
        // low client area: top -20; odd halves rounded toward zero
        {"niedrig", {-7, 10, 601, 1001, 619, 297, 640, false}, -20, 345, 677, 67, 345, 675},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const AssistentPlatz p = AssistentPlatzBerechnen(f.e);
        EXPECT_EQ(p.oben, f.oben);
        EXPECT_EQ(p.start, f.start);
        EXPECT_EQ(p.ziel, f.ziel);
        ASSERT_EQ(p.weg.size(), f.anzahl);
        EXPECT_EQ(p.weg.front(), f.erste);
        EXPECT_EQ(p.weg.back(), f.letzte);
    }
    // the sweep turns at 100
    const AssistentPlatz breit = AssistentPlatzBerechnen({0, 0, 800, 1300, 700, 297, 640, true});
    EXPECT_EQ(breit.weg.mid(401, 4), QList<int>({101, 100, 100, 101}));
    // the main window's top and height place it when the client area is high enough
    EXPECT_EQ(AssistentPlatzBerechnen({0, 30, 901, 1300, 620, 297, 640, false}).oben, 30 + 450 - 320);
}

// ---- the assistant's steps ---------------------------------------------------------------------

class StartAssistent : public Fenstertest {
protected:
    void SetUp() override {
        Fenstertest::SetUp();
        TStartAssistentForm::personaldatenBefehl = [this] { ++personaldaten; };
        TStartAssistentForm::starterPanelAusblenden = [this] { ++starterAus; };
        a = new TStartAssistentForm;
        StartAssistentForm = a;
        a->show();
    }
    QWidget* s(const char* name) const { return a->steuerelement(QLatin1String(name)); }
    QString text(const char* name) const {
        if (auto* l = qobject_cast<QLabel*>(s(name))) return l->text();
        return qobject_cast<QPlainTextEdit*>(s(name))->toPlainText();
    }
    TStartAssistentForm* a = nullptr;
    int personaldaten = 0;
    int starterAus = 0;
};

TEST_F(StartAssistent, ZeigtDieListeUndEinThemaUndKehrtZurueck) {
    EXPECT_EQ(a->windowTitle(), QStringLiteral("Start-Assistent"));
    EXPECT_EQ(a->size(), QSize(297, 640));
    // a tool window, never on top of every other program's windows
    EXPECT_EQ(a->windowType(), Qt::Tool);
    EXPECT_FALSE(a->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(text("StartAssistentLabel"),
              QStringLiteral("\n\nKlicken Sie bitte auf die einzelnen Punkte in dieser Liste, um wichtige Start-Infos "
                             "zu erhalten. \n\nArbeiten Sie die Punkte einfach der Reihe nach durch: \n\n"));
    EXPECT_FALSE(s("Panel1")->isVisible());

    klicken(s("Label4"));
    EXPECT_EQ(a->thema(), 2);
    EXPECT_TRUE(s("Panel1")->isVisible());
    EXPECT_EQ(s("Panel1")->pos(), QPoint(0, 0));
    EXPECT_TRUE(s("Image2")->isVisible());
    EXPECT_EQ(s("Image2")->geometry(), QRect(16, 328, 265, 150));
    EXPECT_FALSE(s("Image3")->isVisible());
    EXPECT_FALSE(s("Memo2")->isVisible());
    EXPECT_EQ(text("SchrittLabel"), QStringLiteral("Mitarbeiter bearbeiten:"));
    EXPECT_EQ(text("LinkLabel"), QStringLiteral("jetzt zu \"Dienstnehmer und Abrechnung\""));
    const QString memo = text("Memo1");
    EXPECT_TRUE(memo.contains(QStringLiteral(
        "Zum Beispiel Beitragsgruppe A1 = Arbeiter, D1 = Angestellter, N14 = geringf. Arbeiter, N24 = geringf. "
        "Angestellte usw.\n\n")));
    EXPECT_TRUE(memo.endsWith(QStringLiteral("Klicken Sie auf das Bild um das Fenster zu öffnen:\n\n")));
    // visited: grey for the run
    EXPECT_EQ(s("Label4")->palette().color(QPalette::WindowText), QColor(0x80, 0x80, 0x80));

    // back from the lower "<< zurück": list again, pictures away, the video label ready
    klicken(s("Label13"));
    EXPECT_FALSE(s("Panel1")->isVisible());
    EXPECT_FALSE(s("Image2")->isVisible());
    EXPECT_TRUE(s("Label11")->isVisibleTo(s("Panel1")));
    EXPECT_EQ(s("Label4")->palette().color(QPalette::WindowText), QColor(0x80, 0x80, 0x80));

    // topic 1: the second text instead of a picture, no video, a link that does nothing
    klicken(s("Label3"));
    EXPECT_TRUE(s("Memo2")->isVisible());
    EXPECT_TRUE(text("Memo2").startsWith(
        QStringLiteral("Dieser Assistent führt Sie durch die wichtigsten ersten Schritte mit Kalmora.\n\n")));
    EXPECT_FALSE(s("Label11")->isVisible());
    EXPECT_EQ(text("LinkLabel"), QString());
    klicken(s("LinkLabel"));
    EXPECT_TRUE(sh.aufrufe.isEmpty());
    EXPECT_EQ(personaldaten, 0);
    klicken(s("Label12"));
    EXPECT_FALSE(s("Memo2")->isVisibleTo(s("Panel1")));
    EXPECT_TRUE(s("Label11")->isVisibleTo(s("Panel1")));

    // each showing starts at topic 1 again
    klicken(s("Label7"));
    EXPECT_EQ(a->thema(), 6);
    a->hide();
    a->show();
    EXPECT_EQ(a->thema(), 1);
}

TEST_F(StartAssistent, LinkBildUndVideoJeThema) {
    const QString dienstgeber = SchulungsvideoDatei(Schulungsvideo::DienstgeberAnlegen);
    struct Fall {
        const char* label;
        const char* bild;
        int personaldatenNachLink;     // after the link and the picture
        QStringList linkOeffnet;       // shell calls of link + picture
        bool linkVideosFenster;
        QStringList videoOeffnet;
        bool videoVideosFenster;
    };
    const Fall faelle[] = {
        {"Label4", "Image2", 2, {}, false, {SchulungsvideoDatei(Schulungsvideo::DienstnehmerAnlegen)}, false},
        {"Label5", "Image3", 2, {}, false, {SchulungsvideoDatei(Schulungsvideo::AbrechnungErstellen)}, false},
        {"Label6", "Image4", 0, {}, true, {}, true},
        {"Label10", "Image5", 0, {}, true, {}, true},
        {"Label7", "Image6", 0, {dienstgeber, dienstgeber}, false, {dienstgeber}, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.label);
        personaldaten = 0;
        sh.aufrufe.clear();
        delete VideosForm;
        klicken(s(f.label));
        klicken(s("LinkLabel"));
        klicken(s(f.bild));
        EXPECT_EQ(personaldaten, f.personaldatenNachLink);
        EXPECT_EQ(geoeffnet(sh), f.linkOeffnet);
        EXPECT_EQ(VideosForm && VideosForm->isVisible(), f.linkVideosFenster);
        delete VideosForm;
        sh.aufrufe.clear();
        klicken(s("Label11"));
        EXPECT_EQ(geoeffnet(sh), f.videoOeffnet);
        EXPECT_EQ(VideosForm && VideosForm->isVisible(), f.videoVideosFenster);
        klicken(s("Label12"));
    }
}

// the report options window closes with "<< zurück"
class OptionenDouble : public QWidget, public DruOptFenster {
public:
    QString text(const QString&) const override { return {}; }
    void setzeText(const QString&, const QString&) override {}
    bool angehakt(const QString&) const override { return false; }
    void setzeAngehakt(const QString&, bool) override {}
    bool sichtbar(const QString&) const override { return false; }
    void setzeSichtbar(const QString&, bool) override {}
    void setzePosition(const QString&, int, int) override {}
    int auswahl(const QString&) const override { return 0; }
    void setzeStatus(const QString&) override {}
    void zeigen() override { show(); }
    void schliessen() override {
        ++geschlossen;
        close();
    }
    void AbbrechenClick() override {}
    void VersteckeOptionen() override {}
    int geschlossen = 0;
};

TEST_F(StartAssistent, ZurueckSchliesstDasOffeneOptionsfenster) {
    OptionenDouble optionen;
    DruOptFenster* vorher = DruOptForm;
    DruOptForm = &optionen;
    klicken(s("Label6"));
    klicken(s("Label12"));
    EXPECT_EQ(optionen.geschlossen, 0);  // not shown: nothing to close
    optionen.zeigen();
    klicken(s("Label6"));
    klicken(s("Label13"));
    EXPECT_EQ(optionen.geschlossen, 1);
    EXPECT_FALSE(optionen.isVisible());
    DruOptForm = vorher;
}

TEST_F(StartAssistent, BeendenUndNichtMehrAnzeigen) {
    // No: the welcome panel goes for this run, the assistant stays, no marker
    dlg.frage("Wollen Sie den Assistenen beenden und auch später nicht mehr verwenden?", false);
    klicken(s("Label9"));
    EXPECT_EQ(starterAus, 1);
    EXPECT_TRUE(a->isVisible());
    EXPECT_FALSE(existiert("keinStartAssistent.opt"));

    // a failing write: the error box, and the assistant stays open
    ASSERT_TRUE(QDir(pfad(".")).mkdir("keinStartAssistent.opt"));
    dlg.frage("Wollen Sie den Assistenen beenden und auch später nicht mehr verwenden?", true)
        .fehler("I/O-Fehler 5");
    klicken(s("Label9"));
    EXPECT_TRUE(a->isVisible());
    ASSERT_TRUE(QDir(pfad(".")).rmdir("keinStartAssistent.opt"));

    // Yes: the marker, replacing an old one, and the assistant closes
    schreiben("keinStartAssistent.opt", "alt und laenger als der neue Text ...........");
    dlg.frage("Wollen Sie den Assistenen beenden und auch später nicht mehr verwenden?", true);
    klicken(s("Label9"));
    EXPECT_EQ(lesen("keinStartAssistent.opt"), QByteArray("StartAssistent nicht mehr anzeigen!"));
    EXPECT_FALSE(a->isVisible());
    EXPECT_EQ(starterAus, 3);

    a->show();
    klicken(s("Label8"));
    EXPECT_FALSE(a->isVisible());
    EXPECT_EQ(starterAus, 4);
}

// ---- the training videos window --------------------------------------------------------------

TEST_F(Fenstertest, VideosfensterOeffnetJedenLink) {
    TVideosForm w;
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Schulungsvideos ansehen"));
    const QStringList erwartet = {
        "Neuen Dienstgeber anlegen=S-Videos\\DienstgeberAnlegen.mp4",
        "Neuen Dienstnehmer anlegen=S-Videos\\DienstnehmerAnlegen.mp4",
        "Lohn-Gehaltsabrechnung erstellen=S-Videos\\AbrechnungErstellen.mp4",
        "An- Abmeldung von Dienstnehmern [PDF]=HTML\\VersichertenMeldungElda.pdf",
        "Überweisungs- und Buchungsliste (monatlich)=S-Videos\\Ueberweisungsliste.mp4",
        "Beitragsnachweisung (monatlich)=S-Videos\\Beitragsnachweisung.mp4",
        ">> elektronische Übermittlung BN=S-Videos\\EldaUebermittlung.mp4",
        "Lohnsteuer DB DZ Kommunalsteuer (monatlich)=S-Videos\\LohnsteuerDBDZ.mp4",
        "Jahreslohnzettel auf Papier =S-Videos\\JahreslohnzettelPapier.mp4",
        "Jahreslohnzettel elektronisch=S-Videos\\JahreslohnzettelElektronisch.mp4",
        ">> elektronische Übermittlung LF, BG=S-Videos\\EldaUebermittlung.mp4",
        "Kommunalsteuererklärung (jährlich)=S-Videos\\Kommunalsteuererklaerung.mp4",
        "Handbuch öffnen=ZQ_Handbuch.pdf",
    };
    QStringList gesehen;
    for (const VideoLink& link : VideoLinks()) {
        auto* l = w.findChild<QLabel*>(QLatin1String(link.name));
        ASSERT_TRUE(l) << link.name;
        EXPECT_TRUE(l->isVisible());
        sh.aufrufe.clear();
        klicken(l);
        ASSERT_EQ(sh.aufrufe.size(), 1);
        EXPECT_EQ(sh.aufrufe[0].art, ShellAufzeichnung::Art::Oeffnen);
        gesehen << l->text() + "=" + sh.aufrufe[0].ziel;
    }
    EXPECT_EQ(gesehen, erwartet);
    EXPECT_TRUE(w.isVisible());  // the window stays open
    // ten distinct videos
    QStringList videos;
    for (const VideoLink& link : VideoLinks())
        if (link.video && !videos.contains(SchulungsvideoDatei(*link.video))) videos << SchulungsvideoDatei(*link.video);
    EXPECT_EQ(videos.size(), 10);
}

TEST_F(Fenstertest, FehlendesVideoWirdGenannt) {
    shellSetzen(nullptr);  // the real shell
    TVideosForm w;
    dlg.nachricht("Die Datei S-Videos\\Beitragsnachweisung.mp4 kann nicht geöffnet werden.")
        .nachricht("Die Datei ZQ_Handbuch.pdf kann nicht geöffnet werden.");
    klicken(w.findChild<QLabel*>("BeitragsnachweisungLabel"));
    klicken(w.findChild<QLabel*>("HandbuchLabel"));
}

// ---- launchers ---------------------------------------------------------------------------------

// a main window with the launchers' names
class Hauptattrappe : public QMainWindow {
public:
    Hauptattrappe() {
        auto* hilfe = menuBar()->addMenu("&Hilfe");
        for (const char* n : {"StartAssistent1", "SchulungsVideos1", "HilfezuElda1",
                              "HilfezurelektronischenbermittlungELDA1", "Personaldaten1"})
            hilfe->addAction(QLatin1String(n))->setObjectName(QLatin1String(n));
        addToolBar("T")->addAction("Videos")->setObjectName("SchulungsVideos1Knopf");
        auto* flaeche = new QWidget(this);
        setCentralWidget(flaeche);
        for (const char* n : {"Label30", "Label35", "Label38", "Label39"})
            (new QLabel(QLatin1String(n), flaeche))->setObjectName(QLatin1String(n));
        starter = new QFrame(flaeche);
        starter->setObjectName("StarterPanel");
        berichte = new QFrame(flaeche);
        berichte->setObjectName("BerichteStarterPanel");
        berichte->hide();
        connect(findChild<QAction*>("Personaldaten1"), &QAction::triggered, [this] { ++personaldaten; });
        resize(1366, 760);
    }
    QAction* punkt(const char* n) const { return findChild<QAction*>(QLatin1String(n)); }
    QWidget* starter;
    QWidget* berichte;
    int personaldaten = 0;
};

TEST_F(Fenstertest, HauptfensterStartetAssistentUndVideos) {
    Hauptattrappe w;
    AssistentUndVideosAnbinden(&w);
    w.show();
    const QString hinweis = StartAssistentHinweis;
    const QString elda = QString::fromUtf8(EldaVideoHinweis);

    // "Ich habe Erfahrung ...": the panel goes, the assistant slides in white, without the hint
    klicken(w.findChild<QLabel*>("Label39"));
    EXPECT_FALSE(w.starter->isVisible());
    ASSERT_TRUE(StartAssistentForm);
    EXPECT_TRUE(StartAssistentForm->isVisible());
    // a tool window of the main window: the window system keeps it above that window only
    EXPECT_EQ(StartAssistentForm->parentWidget(), &w);
    EXPECT_TRUE(StartAssistentForm->isWindow());
    const int ziel = w.centralWidget()->width() + w.frameGeometry().left() - 297 - 20;
    EXPECT_EQ(StartAssistentForm->x(), ziel - ((ziel % 5) + 5) % 5);
    EXPECT_EQ(StartAssistentForm->palette().color(QPalette::Window), QColor(Qt::white));

    // "Jetzt Start-Assistent verwenden!": the reports' panel, the first-use colour and hint
    StartAssistentForm->hide();
    w.starter->show();
    dlg.nachricht(hinweis);
    klicken(w.findChild<QLabel*>("Label38"));
    EXPECT_FALSE(w.starter->isVisible());
    EXPECT_TRUE(w.berichte->isVisible());
    EXPECT_EQ(w.berichte->geometry(), QRect(376, 0, 353, 169));
    EXPECT_EQ(StartAssistentForm->x(), ziel);
    EXPECT_EQ(StartAssistentForm->palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0xB0));

    // the menu item; the assistant's topic 2 link runs the main window's employee command
    dlg.nachricht(hinweis);
    w.punkt("StartAssistent1")->trigger();
    EXPECT_EQ(StartAssistentForm->thema(), 1);
    klicken(StartAssistentForm->steuerelement("Label4"));
    klicken(StartAssistentForm->steuerelement("LinkLabel"));
    EXPECT_EQ(w.personaldaten, 1);
    w.starter->show();
    klicken(StartAssistentForm->steuerelement("Label8"));
    EXPECT_FALSE(w.starter->isVisible());

    // every launcher of the videos window
    auto videosGezeigt = [] {
        const bool ja = VideosForm && VideosForm->isVisible();
        if (VideosForm) VideosForm->hide();
        return ja;
    };
    w.punkt("SchulungsVideos1")->trigger();
    EXPECT_TRUE(videosGezeigt());
    w.findChild<QAction*>("SchulungsVideos1Knopf")->trigger();
    EXPECT_TRUE(videosGezeigt());
    dlg.nachricht(elda).nachricht(elda);
    w.punkt("HilfezuElda1")->trigger();
    EXPECT_TRUE(videosGezeigt());
    w.punkt("HilfezurelektronischenbermittlungELDA1")->trigger();
    EXPECT_TRUE(videosGezeigt());
    klicken(w.findChild<QLabel*>("Label30"));
    EXPECT_TRUE(videosGezeigt());
    auto* label35 = w.findChild<QLabel*>("Label35");
    klicken(label35);
    EXPECT_TRUE(videosGezeigt());
    EXPECT_EQ(label35->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(label35->palette().color(QPalette::WindowText), QColor(0x80, 0x80, 0x80));
    SchulungsVideosOeffnen();  // the employee window's hook
    EXPECT_TRUE(videosGezeigt());
}

TEST_F(Fenstertest, DienstnehmerfensterHilfelinks) {
    Dienstgeberkennung = QStringLiteral("DEMO");
    schreiben("DEMO.PER", {});
    schreiben("DEMO.ABR", {});
    Dienstgeberdatensatz dg;
    dg.setNummer(1);
    schreiben("DEMO.ADR", dg.bytes());
    schreiben("Lohnver.LOA", EinstellungsdatensatzVorgabe().bytes());
    TPersForm w;
    // without the main window's hook the window says so
    dlg.nachricht("Die Schulungs-Videos sind hier nicht verfügbar.");
    qobject_cast<QAbstractButton*>(w.steuerelement("SpeedButton33"))->click();
    int gezeigt = 0;
    SchulungsVideosHook = [&gezeigt] { ++gezeigt; };
    qobject_cast<QAbstractButton*>(w.steuerelement("SpeedButton33"))->click();
    klicken(w.steuerelement("Label169"));
    EXPECT_EQ(gezeigt, 2);

    const std::pair<const char*, QString> links[] = {
        {"Label173", "S-Videos\\DienstgeberAnlegen.mp4"}, {"Label174", "S-Videos\\DienstnehmerAnlegen.mp4"},
        {"Label175", "S-Videos\\AbrechnungErstellen.mp4"}, {"Label177", "S-Videos\\Beitragsnachweisung.mp4"},
        {"Label178", "S-Videos\\EldaUebermittlung.mp4"},
    };
    for (const auto& [name, ziel] : links) {
        sh.aufrufe.clear();
        klicken(w.steuerelement(QLatin1String(name)));
        EXPECT_EQ(geoeffnet(sh), QStringList{ziel}) << name;
    }
}

}  // namespace
