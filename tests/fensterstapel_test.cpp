// The window a user's action asks for comes to the front and gets the focus: the windows run on
// a real X server (Xvfb, 1366x768) under a window manager (openbox), with the real message boxes.
// A window counts as in front when Qt has it active, the window manager has it as its active
// window and it lies on top of the window manager's stacking order.
#include "output/Drucken.h"
#include "output/TDruckShowForm.h"
#include "output/TPDFAuswahlForm.h"
#include "output/TPDFSpeichernUnterForm.h"
#include "payroll/TPersForm.h"
#include "platform/Dialoge.h"
#include "platform/Shell.h"
#include "reports/TDruOptForm.h"
#include "shell/THauptmenue.h"
#include "shell/TStartAssistentForm.h"
#include "store/Dienstgeberdatensatz.h"
#include "store/Einstellungen.h"
#include "store/Globale.h"
#include "store/Text1252.h"
#include "support/Arbeitsordner.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPrinter>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <csignal>
#include <sys/prctl.h>

namespace {

// waits for a condition while the event loop runs; false after the time is up
bool warten(const std::function<bool()>& bedingung, int ms = 15000) {
    QElapsedTimer uhr;
    uhr.start();
    while (!bedingung()) {
        if (uhr.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return true;
}

// ---- one X server and window manager per test program ----
class XSitzung : public testing::Environment {
public:
    static inline QString display;

    void SetUp() override {
        for (const char* p : {"Xvfb", "openbox", "xprop"})
            ASSERT_FALSE(QStandardPaths::findExecutable(QLatin1String(p)).isEmpty())
                << p << " fehlt: scripts/pakete.sh installiert es";
        // the server picks a free display number itself and writes it out once it is ready
        xvfb_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        xvfb_.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                             QStringLiteral("0"), QStringLiteral("1366x768x24"),
                                             QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        ASSERT_TRUE(xvfb_.waitForStarted(10000)) << "Xvfb startet nicht";
        QElapsedTimer uhr;
        uhr.start();
        QByteArray ausgabe;
        while (!ausgabe.contains('\n') && xvfb_.state() == QProcess::Running && uhr.elapsed() < 30000) {
            xvfb_.waitForReadyRead(100);
            ausgabe += xvfb_.readAllStandardOutput();
        }
        bool zahl = false;
        const int n = ausgabe.trimmed().toInt(&zahl);
        if (zahl) display = QStringLiteral(":%1").arg(n);
        ASSERT_FALSE(display.isEmpty()) << "Xvfb startet nicht";

        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("DISPLAY"), display);
        wm_.setProcessEnvironment(umgebung);
        wm_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        wm_.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        ASSERT_TRUE(wm_.waitForStarted(10000)) << "openbox startet nicht";
        // the window manager is running once it has announced itself on the root window
        ASSERT_TRUE(warten([] { return wurzel(QStringLiteral("_NET_SUPPORTING_WM_CHECK")).contains("window id"); },
                           30000))
            << "openbox meldet sich nicht";

        qputenv("DISPLAY", display.toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "xcb");
        static int argc = 1;
        static char name[] = "zq_test";
        static char* argv[] = {name, nullptr};
        app_ = new QApplication(argc, argv);
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    }

    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
        delete app_;
        app_ = nullptr;
        for (QProcess* p : {&wm_, &xvfb_}) {
            if (p->state() == QProcess::NotRunning) continue;
            p->terminate();
            if (!p->waitForFinished(5000)) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
    }

    // a property of the root window, as xprop prints it
    static QString wurzel(const QString& eigenschaft) {
        QProcess p;
        p.start(QStringLiteral("xprop"), {QStringLiteral("-display"), display, QStringLiteral("-root"), eigenschaft});
        if (!p.waitForFinished(10000)) {
            p.kill();
            p.waitForFinished();
            return {};
        }
        return QString::fromLocal8Bit(p.readAllStandardOutput());
    }

private:
    QProcess xvfb_;
    QProcess wm_;
    QApplication* app_ = nullptr;
};

const auto* sitzung = testing::AddGlobalTestEnvironment(new XSitzung);

QList<quint64> fensterNummern(const QString& text) {
    QList<quint64> n;
    static const QRegularExpression hex(QStringLiteral("0x([0-9a-fA-F]+)"));
    for (auto it = hex.globalMatch(text.section(QLatin1Char('#'), 1)); it.hasNext();)
        n.append(it.next().captured(1).toULongLong(nullptr, 16));
    return n;
}

// the window manager's stacking order, bottom to top, and its active window
QList<quint64> stapel() { return fensterNummern(XSitzung::wurzel(QStringLiteral("_NET_CLIENT_LIST_STACKING"))); }
quint64 wmAktiv() {
    const QList<quint64> n = fensterNummern(XSitzung::wurzel(QStringLiteral("_NET_ACTIVE_WINDOW")));
    return n.isEmpty() ? 0 : n.first();
}

QString name(QWidget* w) {
    if (!w) return QStringLiteral("keines");
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

QWidget* fensterMitNummer(quint64 id) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->internalWinId() && quint64(w->internalWinId()) == id) return w;
    return nullptr;
}

// the window is active in Qt and for the window manager and lies on top
bool vorne(QWidget* w) {
    if (!w || !w->isVisible() || QApplication::activeWindow() != w) return false;
    const QList<quint64> s = stapel();
    return wmAktiv() == quint64(w->winId()) && !s.isEmpty() && s.last() == quint64(w->winId());
}

std::string lage(QWidget* gewollt) {
    const QList<quint64> s = stapel();
    QStringList oben;
    for (auto it = s.crbegin(); it != s.crend(); ++it) oben << name(fensterMitNummer(*it));
    return QStringLiteral("gewollt %1; aktiv in Qt: %2, beim Fenstermanager: %3; Stapel von oben: %4")
        .arg(name(gewollt), name(QApplication::activeWindow()), name(fensterMitNummer(wmAktiv())),
             oben.join(QStringLiteral(", ")))
        .toStdString();
}

void spaeter(std::function<void()> f) { QTimer::singleShot(0, qApp, std::move(f)); }

// the message box in front, closed with Enter as a user does
void meldungMitEnterSchliessen() {
    QMessageBox* box = nullptr;
    EXPECT_TRUE(warten([&] {
        box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        return box && box->isVisible() && QApplication::activeWindow() == box;
    })) << "keine Meldung im Vordergrund: " << lage(box);
    if (!box) box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    QKeyEvent druck(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &druck);
    QKeyEvent los(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &los);
}

// Answers modal dialogs one after the other as they come up, from a timer, so that each dialog's
// own loop can end before the next one opens.
class Bediener {
public:
    using Schritt = std::function<bool(QWidget*)>;  // true: this dialog is answered
    explicit Bediener(QList<Schritt> schritte) : schritte_(std::move(schritte)) {
        QObject::connect(&takt_, &QTimer::timeout, [this] {
            QWidget* m = QApplication::activeModalWidget();
            if (i_ < schritte_.size() && m && m->isVisible() && schritte_[i_](m)) ++i_;
        });
        takt_.start(50);
    }
    bool fertig() const { return i_ == schritte_.size(); }

private:
    QList<Schritt> schritte_;
    qsizetype i_ = 0;
    QTimer takt_;
};

QAction* punkt(QWidget& w, const char* name) {
    for (QAction* a : w.findChildren<QAction*>())
        if (a->objectName() == QLatin1String(name)) return a;
    return nullptr;
}

void klicken(QWidget* w) {
    QMouseEvent los(QEvent::MouseButtonRelease, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                    Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &los);
}

const QByteArray Bericht = nach1252(QStringLiteral("Lohnkonto für März (2016)\r\nName               Betrag\r\n"
                                                   "Müller              12.50\r\n"));

class Fensterstapel : public Arbeitsordner {
protected:
    void SetUp() override {
        Arbeitsordner::SetUp();
        ASSERT_NE(qApp, nullptr) << "kein X-Server (siehe Fehler der Umgebung)";
        leereFirmaEinrichten();
        schreiben("keinStartAssistent.opt", "x");
        // the real message boxes: how they hand the focus back is what is tested
        dialogeSetzen(nullptr);
        shellSetzen(&sh);
        optionen = new TDruOptForm;
        // a dialog nobody answers would hold the test forever: it is closed and reported
        QObject::connect(&notausgang, &QTimer::timeout, [this] {
            QWidget* m = QApplication::activeModalWidget();
            if (m != haengend) {
                haengend = m;
                seit.start();
            } else if (m && seit.elapsed() > 30000) {
                ADD_FAILURE() << "unbeantworteter Dialog " << name(m).toStdString();
                if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
                else m->close();
            }
        });
        notausgang.start(500);
        haupt = new THauptmenue;
        haupt->showMaximized();
        ASSERT_TRUE(warten([this] { return vorne(haupt); })) << lage(haupt);
    }
    void TearDown() override {
        // the options window may have become a child of the employee window, that one is the main
        // window's child
        delete StartAssistentForm;
        delete optionen.data();
        delete haupt.data();
        PersForm = nullptr;
        shellSetzen(nullptr);
        Arbeitsordner::TearDown();
    }

    // runs `schritte` while the employee window is open (it is modal), then closes it
    void imMitarbeiterfenster(const std::function<void()>& schritte) {
        bool gelaufen = false;
        spaeter([&] {
            EXPECT_TRUE(warten([] { return PersForm && vorne(PersForm); })) << lage(PersForm);
            schritte();
            gelaufen = true;
            PersForm->close();
        });
        punkt(*haupt, "Personaldaten1")->trigger();
        EXPECT_TRUE(gelaufen);
    }

    ShellAufzeichnung sh;
    QTimer notausgang;
    QPointer<QWidget> haengend;
    QElapsedTimer seit;
    QPointer<TDruOptForm> optionen;
    QPointer<THauptmenue> haupt;
};

// the levy reports show the DZ hint after the options window; Enter closes it
TEST_F(Fensterstapel, OptionenNachDemDZHinweisVorne) {
    for (const char* bericht : {"D1", "Betriebssummenblatt1"}) {
        SCOPED_TRACE(bericht);
        spaeter([] { meldungMitEnterSchliessen(); });
        punkt(*haupt, bericht)->trigger();
        EXPECT_TRUE(warten([this] { return vorne(optionen); })) << lage(optionen);
        optionen->schliessen();
        ASSERT_TRUE(warten([this] { return vorne(haupt); })) << lage(haupt);
    }
    imMitarbeiterfenster([this] {
        spaeter([] { meldungMitEnterSchliessen(); });
        PersForm->findChild<QAbstractButton*>(QStringLiteral("SpeedButton11"))->click();
        EXPECT_TRUE(warten([this] { return vorne(optionen); })) << lage(optionen);
        optionen->schliessen();
    });
}

// the viewer opened from the employee window stays in front after the PDF dialogs and printing
TEST_F(Fensterstapel, BerichtsfensterNachPdfUndDruckVorne) {
    BerichtDatei = QStringLiteral("kalm.doc");
    schreiben(QStringLiteral("kalm.doc"), Bericht);
    druckdialogSetzen([this](QPrinter& drucker) {
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(pfad(QStringLiteral("druck.pdf")));
        return true;
    });
    imMitarbeiterfenster([this] {
        TDruckShowForm* ansicht = ZeigeBericht();
        ASSERT_NE(ansicht, nullptr);
        EXPECT_TRUE(warten([&] { return vorne(ansicht); })) << lage(ansicht);

        // the report's lines take the keyboard and the mouse
        QListView* liste = ansicht->ListBox1;
        ASSERT_EQ(liste->model()->rowCount(), 3);
        EXPECT_EQ(liste->model()->index(2, 0).data().toString(), QStringLiteral("Müller              12.50"));
        liste->setFocus();
        const auto taste = [&](int k) {
            QKeyEvent druck(QEvent::KeyPress, k, Qt::NoModifier);
            QCoreApplication::sendEvent(liste, &druck);
        };
        taste(Qt::Key_Down);
        EXPECT_EQ(liste->currentIndex().row(), 1);
        taste(Qt::Key_End);
        EXPECT_EQ(liste->currentIndex().row(), 2);
        const QPointF mitte = liste->visualRect(liste->model()->index(0, 0)).center();
        for (const QEvent::Type art : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent maus(art, mitte, liste->viewport()->mapToGlobal(mitte), Qt::LeftButton,
                             art == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(liste->viewport(), &maus);
        }
        EXPECT_EQ(liste->currentIndex().row(), 0);

        // PDF > "einfaches PDF" > Speichern
        Bediener bediener({[](QWidget* m) {
                               auto* auswahl = dynamic_cast<TPDFAuswahlForm*>(m);
                               if (auswahl) auswahl->findChild<QPushButton*>(QStringLiteral("integriertesPDFButton"))->click();
                               return auswahl != nullptr;
                           },
                           [](QWidget* m) {
                               auto* name = dynamic_cast<TPDFSpeichernUnterForm*>(m);
                               if (!name) return false;
                               name->DateiNameEdit->setText(QStringLiteral("Test"));
                               name->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
                               return true;
                           }});
        ansicht->findChild<QToolButton*>(QStringLiteral("SpeedButton11"))->click();
        EXPECT_TRUE(bediener.fertig());
        EXPECT_TRUE(existiert(QStringLiteral("Test.PDF")));
        EXPECT_TRUE(warten([&] { return vorne(ansicht); })) << lage(ansicht);

        ansicht->findChild<QCheckBox*>(QStringLiteral("printLogoCheckBox"))->setChecked(false);
        ansicht->findChild<QToolButton*>(QStringLiteral("SpeedButton13"))->click();
        EXPECT_TRUE(existiert(QStringLiteral("druck.pdf")));
        EXPECT_TRUE(warten([&] { return vorne(ansicht); })) << lage(ansicht);
        ansicht->close();
        delete ansicht;
    });
    druckdialogSetzen(nullptr);
}

// the viewer the options window made ahead while it waited is the one that comes to the front
// after OK, maximised, and takes the keyboard
TEST_F(Fensterstapel, VorbereitetesBerichtsfensterVorne) {
    BerichtDatei = QStringLiteral("kalm.doc");
    schreiben(QStringLiteral("kalm.doc"), Bericht);
    imMitarbeiterfenster([this] {
        const auto versteckte = [] {
            QList<TDruckShowForm*> v;
            // the viewer has no meta-object of its own: findChildren would give every widget
            for (QWidget* w : PersForm->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (auto* f = dynamic_cast<TDruckShowForm*>(w); f && !f->isVisible()) v << f;
            return v;
        };
        const qsizetype vorher = versteckte().size();
        optionen->show();
        ASSERT_TRUE(warten([&] { return versteckte().size() == vorher + 1; }));
        TDruckShowForm* vorbereitet = versteckte().last();
        optionen->schliessen();
        TDruckShowForm* ansicht = ZeigeBericht();
        ASSERT_EQ(ansicht, vorbereitet);
        EXPECT_TRUE(warten([&] { return vorne(ansicht); })) << lage(ansicht);
        EXPECT_TRUE(ansicht->windowState() & Qt::WindowMaximized);
        QListView* liste = ansicht->ListBox1;
        liste->setFocus();
        QKeyEvent druck(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QCoreApplication::sendEvent(liste, &druck);
        EXPECT_EQ(liste->currentIndex().row(), 1);
        ansicht->close();
        delete ansicht;
    });
}

// the window manager maximises the main window after it was shown: the welcome panel and the
// navigator follow the new size
TEST_F(Fensterstapel, HauptfensterFolgtDemMaximieren) {
    QFile::remove(pfad(QStringLiteral("keinStartAssistent.opt")));
    delete haupt.data();
    haupt = new THauptmenue;
    haupt->resize(700, 500);
    haupt->showMaximized();
    QWidget* flaeche = haupt->centralWidget();
    QWidget* starter = haupt->findChild<QWidget*>(QStringLiteral("StarterPanel"));
    QWidget* wegweiser = haupt->findChild<QWidget*>(QStringLiteral("WegweiserImage"));
    ASSERT_TRUE(warten([&] { return haupt->frameGeometry().height() > 700 && wegweiser->isVisible(); }))
        << haupt->frameGeometry().height();
    EXPECT_TRUE(starter->isVisible());
    EXPECT_GT(starter->y(), haupt->findChild<QWidget*>(QStringLiteral("Panel2"))->geometry().bottom());
    EXPECT_EQ(starter->geometry().bottom(), flaeche->height() - 6);
    EXPECT_TRUE(flaeche->rect().contains(wegweiser->geometry())) << wegweiser->y() << "+" << wegweiser->height();
}

// the employee window fits the screen, also when opened a second time (its frame is known then)
TEST_F(Fensterstapel, MitarbeiterfensterPasstAufDenBildschirm) {
    for (int mal = 1; mal <= 2; ++mal) {
        SCOPED_TRACE(mal);
        imMitarbeiterfenster([] {
            const QRect frei = PersForm->screen()->availableGeometry();
            const QRect aussen = PersForm->frameGeometry();
            EXPECT_TRUE(frei.contains(aussen)) << aussen.height() << " Punkte hoch, frei " << frei.height();
        });
    }
}

// "Mitarbeiter bearbeiten" > "jetzt zu ...": the employee window is in front, the assistant out
// of its way while it is open and back afterwards
TEST_F(Fensterstapel, StartAssistentWeichtDemMitarbeiterfenster) {
    StartAssistentZeigen(haupt, false);
    TStartAssistentForm* assistent = StartAssistentForm;
    ASSERT_NE(assistent, nullptr);
    ASSERT_TRUE(warten([&] { return assistent->isVisible(); }));
    klicken(assistent->findChild<QLabel*>(QStringLiteral("Label4")));
    bool gesehen = false;
    spaeter([&] {
        EXPECT_TRUE(warten([] { return PersForm && vorne(PersForm); })) << lage(PersForm);
        EXPECT_FALSE(assistent->isVisible());
        gesehen = true;
        PersForm->close();
    });
    klicken(assistent->findChild<QLabel*>(QStringLiteral("LinkLabel")));
    EXPECT_TRUE(gesehen);
    EXPECT_TRUE(warten([&] { return assistent->isVisible(); }));
    // the topic chosen before is still shown
    EXPECT_TRUE(assistent->findChild<QWidget*>(QStringLiteral("Panel1"))->isVisible());
}

}  // namespace
