// The window a user's action asks for comes to the front and gets the focus: the windows run on
// a real X server (Xvfb, 1366x768) under a window manager (openbox), with the real message boxes.
// A window counts as in front when Qt has it active, the window manager has it as its active
// window and it lies on top of the window manager's stacking order.
#include "output/Drucken.h"
#include "output/TDruckShowForm.h"
#include "output/TPDFAuswahlForm.h"
#include "output/TPDFSpeichernUnterForm.h"
#include "payroll/TPersForm.h"
#include "payroll/TPersFormLohnarten.h"
#include "platform/Dialoge.h"
#include "platform/Fensterhilfen.h"
#include "platform/Shell.h"
#include "reports/SepaModell.h"
#include "reports/TDruOptForm.h"
#include "shell/THauptmenue.h"
#include "shell/TKalenderForm.h"
#include "shell/TPasswordDlg.h"
#include "shell/TSoftwareLizenzForm.h"
#include "shell/TStartAssistentForm.h"
#include "shell/TVideosForm.h"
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
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <QToolButton>

#include <functional>
#include <csignal>
#include <dlfcn.h>
#include <sys/prctl.h>

namespace {

// A bound on a wait for the window system that only a hang reaches, however busy the machine
constexpr int Haengt = 120000;

// waits for a condition while the event loop runs; false only when it does not come true within
// the bound of a hang. The loop sleeps until an event comes; a ticking timer is such an event, so
// a condition no event announces (a window manager's property) is looked at again as well.
bool warten(const std::function<bool()>& bedingung, int ms = Haengt) {
    QElapsedTimer uhr;
    uhr.start();
    QTimer wecker;
    wecker.start(10);
    while (!bedingung()) {
        if (uhr.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Waits until the window manager has handled all that this program sent the X server before (a
// real click, a key, a window shown): the window manager reads its requests in order, and
// answers the request for the frame of a new window, sent after them, by setting that window's
// _NET_FRAME_EXTENTS. Just after its start openbox may leave what it has read unhandled until
// something more comes in: a property of the root window changed at each look wakes it.
bool fenstermanagerAbgleichen() {
    auto* x = qApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* anzeige = x ? x->display() : nullptr;
    static void* xlib = dlopen("libX11.so.6", RTLD_NOW);
    if (!anzeige || !xlib) return false;
    using Fenster = unsigned long;
    using Atom = unsigned long;
    // Xlib's XClientMessageEvent inside its XEvent
    union Ereignis {
        struct {
            int type;
            unsigned long serial;
            int send_event;
            Display* display;
            Fenster window;
            Atom message_type;
            int format;
            long l[5];
        } nachricht;
        long platz[24];
    };
    using AtomVon = Atom (*)(Display*, const char*, int);
    using Wurzel = Fenster (*)(Display*);
    using Anlegen = Fenster (*)(Display*, Fenster, int, int, unsigned, unsigned, unsigned, unsigned long, unsigned long);
    using Senden = int (*)(Display*, Fenster, int, long, Ereignis*);
    using Eigenschaft = int (*)(Display*, Fenster, Atom, long, long, int, Atom, Atom*, int*, unsigned long*,
                                unsigned long*, unsigned char**);
    using Freigeben = int (*)(void*);
    using Entfernen = int (*)(Display*, Fenster);
    using Abschicken = int (*)(Display*);
    using Setzen = int (*)(Display*, Fenster, Atom, Atom, int, int, const unsigned char*, int);
    auto atom = reinterpret_cast<AtomVon>(dlsym(xlib, "XInternAtom"));
    auto wurzel = reinterpret_cast<Wurzel>(dlsym(xlib, "XDefaultRootWindow"));
    auto anlegen = reinterpret_cast<Anlegen>(dlsym(xlib, "XCreateSimpleWindow"));
    auto senden = reinterpret_cast<Senden>(dlsym(xlib, "XSendEvent"));
    auto eigenschaft = reinterpret_cast<Eigenschaft>(dlsym(xlib, "XGetWindowProperty"));
    auto freigeben = reinterpret_cast<Freigeben>(dlsym(xlib, "XFree"));
    auto entfernen = reinterpret_cast<Entfernen>(dlsym(xlib, "XDestroyWindow"));
    auto abschicken = reinterpret_cast<Abschicken>(dlsym(xlib, "XFlush"));
    auto setzen = reinterpret_cast<Setzen>(dlsym(xlib, "XChangeProperty"));
    if (!atom || !wurzel || !anlegen || !senden || !eigenschaft || !freigeben || !entfernen || !abschicken || !setzen)
        return false;
    const Atom anfrage = atom(anzeige, "_NET_REQUEST_FRAME_EXTENTS", 0);
    const Atom rahmen = atom(anzeige, "_NET_FRAME_EXTENTS", 0);
    const Atom anstoss = atom(anzeige, "_ZQ_TEST_ANSTOSS", 0);
    const Fenster probe = anlegen(anzeige, wurzel(anzeige), 0, 0, 10, 10, 0, 0, 0);
    Ereignis e{};
    e.nachricht.type = 33;  // ClientMessage
    e.nachricht.send_event = 1;
    e.nachricht.display = anzeige;
    e.nachricht.window = probe;
    e.nachricht.message_type = anfrage;
    e.nachricht.format = 32;
    senden(anzeige, wurzel(anzeige), 0, (1L << 19) | (1L << 20), &e);  // SubstructureNotify, -Redirect
    abschicken(anzeige);
    long zaehler = 0;
    const bool beantwortet = warten([&] {
        ++zaehler;
        setzen(anzeige, wurzel(anzeige), anstoss, 6 /* CARDINAL */, 32, 0 /* replace */,
               reinterpret_cast<const unsigned char*>(&zaehler), 1);
        abschicken(anzeige);
        Atom art = 0;
        int format = 0;
        unsigned long anzahl = 0, rest = 0;
        unsigned char* wert = nullptr;
        eigenschaft(anzeige, probe, rahmen, 0, 4, 0, 0, &art, &format, &anzahl, &rest, &wert);
        if (wert) freigeben(wert);
        return art != 0;
    });
    entfernen(anzeige, probe);
    abschicken(anzeige);
    return beantwortet;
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
        ASSERT_TRUE(xvfb_.waitForStarted(Haengt)) << "Xvfb startet nicht";
        QElapsedTimer uhr;
        uhr.start();
        QByteArray ausgabe;
        while (!ausgabe.contains('\n') && xvfb_.state() == QProcess::Running && uhr.elapsed() < Haengt) {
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
        ASSERT_TRUE(wm_.waitForStarted(Haengt)) << "openbox startet nicht";
        // the window manager is running once it has announced itself on the root window
        int blicke = 0;
        ASSERT_TRUE(warten([&blicke] {
            ++blicke;
            return wurzel(QStringLiteral("_NET_SUPPORTING_WM_CHECK")).contains("window id");
        }))
            << "openbox meldet sich nicht auf " << display.toStdString() << " (läuft: "
            << (wm_.state() == QProcess::Running) << ", Ende " << wm_.exitCode() << ", " << blicke
            << " Blicke): " << wm_.readAllStandardError().toStdString() << " / xprop: "
            << wurzel(QStringLiteral("_NET_SUPPORTING_WM_CHECK")).toStdString() << " / openbox: "
            << prozessZustand(wm_.processId()).toStdString() << " / Xvfb: "
            << prozessZustand(xvfb_.processId()).toStdString();

        qputenv("DISPLAY", display.toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "xcb");
        static int argc = 1;
        static char name[] = "zq_test";
        static char* argv[] = {name, nullptr};
        app_ = new QApplication(argc, argv);
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        // it announces itself before it handles what comes in: the first window waits for that
        ASSERT_TRUE(fenstermanagerAbgleichen()) << "openbox antwortet nicht";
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

    // where a process waits: its state, the kernel function and the system call it sits in
    static QString prozessZustand(qint64 pid) {
        const auto lesen = [pid](const char* datei) {
            QFile f(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(datei)));
            return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.read(4096)).trimmed() : QStringLiteral("-");
        };
        const QString status = lesen("status");
        const qsizetype z = status.indexOf(QLatin1String("State:"));
        return QStringLiteral("%1, wchan %2, syscall %3")
            .arg(z < 0 ? QStringLiteral("-") : status.mid(z).section(u'\n', 0, 0), lesen("wchan"), lesen("syscall"));
    }

    // a property of the root window, as xprop prints it
    static QString wurzel(const QString& eigenschaft) {
        QProcess p;
        p.start(QStringLiteral("xprop"), {QStringLiteral("-display"), display, QStringLiteral("-root"), eigenschaft});
        if (!p.waitForFinished(Haengt)) {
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

// the window manager's frame around a window: left, right, top, bottom
QList<int> rahmen(QWidget* w) {
    QProcess p;
    p.start(QStringLiteral("xprop"), {QStringLiteral("-display"), XSitzung::display, QStringLiteral("-id"),
                                      QString::number(quint64(w->winId())), QStringLiteral("_NET_FRAME_EXTENTS")});
    if (!p.waitForFinished(Haengt)) return {};
    QList<int> r;
    const QString text = QString::fromLocal8Bit(p.readAllStandardOutput()).section(QLatin1Char('='), 1);
    for (const QString& zahl : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) r << zahl.trimmed().toInt();
    return r.size() == 4 ? r : QList<int>{};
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

// A real click of the mouse, through the X server's test extension: the window manager sees it
// as the user's click (raises and activates the window under the pointer).
bool echterKlick(QWidget* w, QPoint lokal) {
    auto* x = qApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* anzeige = x ? x->display() : nullptr;
    static void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
    static void* xlib = dlopen("libX11.so.6", RTLD_NOW);
    if (!anzeige || !xtst || !xlib) return false;
    using Bewegen = int (*)(Display*, int, int, int, unsigned long);
    using Knopf = int (*)(Display*, unsigned int, int, unsigned long);
    using Senden = int (*)(Display*);
    auto bewegen = reinterpret_cast<Bewegen>(dlsym(xtst, "XTestFakeMotionEvent"));
    auto knopf = reinterpret_cast<Knopf>(dlsym(xtst, "XTestFakeButtonEvent"));
    auto senden = reinterpret_cast<Senden>(dlsym(xlib, "XFlush"));
    if (!bewegen || !knopf || !senden) return false;
    const QPoint p = w->mapToGlobal(lokal);
    bewegen(anzeige, -1, p.x(), p.y(), 0);
    knopf(anzeige, 1, 1, 0);
    knopf(anzeige, 1, 0, 0);
    senden(anzeige);
    return true;
}

// a real key press of the X server's test extension, to the window with the focus
bool echteTaste(unsigned long zeichen) {
    auto* x = qApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* anzeige = x ? x->display() : nullptr;
    static void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
    static void* xlib = dlopen("libX11.so.6", RTLD_NOW);
    if (!anzeige || !xtst || !xlib) return false;
    using Taste = int (*)(Display*, unsigned int, int, unsigned long);
    using Code = unsigned char (*)(Display*, unsigned long);
    using Senden = int (*)(Display*);
    auto taste = reinterpret_cast<Taste>(dlsym(xtst, "XTestFakeKeyEvent"));
    auto code = reinterpret_cast<Code>(dlsym(xlib, "XKeysymToKeycode"));
    auto senden = reinterpret_cast<Senden>(dlsym(xlib, "XFlush"));
    if (!taste || !code || !senden) return false;
    const unsigned int k = code(anzeige, zeichen);
    taste(anzeige, k, 1, 0);
    taste(anzeige, k, 0, 0);
    senden(anzeige);
    return true;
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
            } else if (m && seit.elapsed() > 2 * Haengt) {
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

// the viewer made after OK comes to the front over the employee window, maximised, and takes
// the keyboard
TEST_F(Fensterstapel, BerichtsfensterNachOkVorne) {
    BerichtDatei = QStringLiteral("kalm.doc");
    schreiben(QStringLiteral("kalm.doc"), Bericht);
    imMitarbeiterfenster([this] {
        optionen->show();
        optionen->schliessen();
        TDruckShowForm* ansicht = ZeigeBericht();
        ASSERT_NE(ansicht, nullptr);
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

// the SEPA window that follows the transfer list's viewer, opened from the employee window,
// comes in front of the maximised viewer, takes the keyboard in its first field and goes with Esc
TEST_F(Fensterstapel, SepaFensterNachDemBerichtVorne) {
    BerichtDatei = QStringLiteral("kalm.doc");
    schreiben(QStringLiteral("kalm.doc"), Bericht);
    imMitarbeiterfenster([] {
        TDruckShowForm* ansicht = ZeigeBericht();
        ASSERT_NE(ansicht, nullptr);
        EXPECT_TRUE(warten([&] { return vorne(ansicht); })) << lage(ansicht);
        ASSERT_TRUE(SepaFensterOeffnen);
        SepaFensterOeffnen({Dienstgeberkennung, 2016, 3, 0, 0});
        QWidget* sepa = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("SepaForm") && w->isVisible()) sepa = w;
        ASSERT_NE(sepa, nullptr);
        EXPECT_TRUE(warten([&] { return vorne(sepa); })) << lage(sepa);
        EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
                  QStringLiteral("KontoinhaberEdit"));
        EXPECT_TRUE(echteTaste(0xff1b));  // Esc
        EXPECT_TRUE(warten([&] { return !sepa->isVisible(); }));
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

// The start assistant is a tool window of its main window, not on top of everything: a window
// of another program (the other edition's employee window, here a message of xmessage) that comes
// up over it stays over it, and the assistant comes back over its main window with that window.
TEST_F(Fensterstapel, StartAssistentUeberdecktKeinAnderesProgramm) {
    const QString xmessage = QStandardPaths::findExecutable(QStringLiteral("xmessage"));
    ASSERT_FALSE(xmessage.isEmpty()) << "xmessage fehlt: scripts/pakete.sh installiert es (x11-utils)";
    StartAssistentZeigen(haupt, false);
    TStartAssistentForm* assistent = StartAssistentForm;
    ASSERT_NE(assistent, nullptr);
    const auto nummer = [](QWidget* w) { return quint64(w->winId()); };
    ASSERT_TRUE(warten([&] { return assistent->isVisible() && stapel().contains(nummer(assistent)); }))
        << lage(assistent);
    const QList<quint64> vorher = stapel();

    QProcess fremd;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("DISPLAY"), XSitzung::display);
    fremd.setProcessEnvironment(umgebung);
    fremd.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    const QRect r = assistent->frameGeometry().adjusted(-60, -20, 60, 20);
    fremd.start(xmessage, {QStringLiteral("-geometry"),
                           QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y()),
                           QStringLiteral("Dienstnehmer und Abrechnungsdaten 2015")});
    ASSERT_TRUE(fremd.waitForStarted(Haengt));
    quint64 fremdesFenster = 0;
    ASSERT_TRUE(warten([&] {
        for (quint64 n : stapel())
            if (!vorher.contains(n)) fremdesFenster = n;
        return fremdesFenster != 0;
    }));
    // the user brings the other program's window forward (a click on it)
    QWindow* anderes = QWindow::fromWinId(WId(fremdesFenster));
    anderes->raise();
    anderes->requestActivate();
    EXPECT_TRUE(warten([&] {
        const QList<quint64> s = stapel();
        return !s.isEmpty() && s.last() == fremdesFenster;
    })) << lage(assistent);

    // back in the payroll program: the assistant over its main window again
    Vorholen(haupt);
    EXPECT_TRUE(warten([&] {
        const QList<quint64> s = stapel();
        return s.indexOf(nummer(assistent)) > s.indexOf(nummer(haupt)) &&
               s.indexOf(nummer(haupt)) > s.indexOf(fremdesFenster);
    })) << lage(haupt);
    delete anderes;
    fremd.terminate();
    fremd.waitForFinished(5000);
}

namespace {
// a shell that cannot open the manual, as on a computer without a PDF reader
class ShellOhneHandbuch : public Shell {
public:
    bool Oeffnen(const QString& ziel) override {
        dialoge().Nachricht(QStringLiteral("Die Datei ") + ziel + QStringLiteral(" kann nicht geöffnet werden."));
        return false;
    }
    bool Starten(const QString&, const QStringList&, const QString&) override { return false; }
};
}  // namespace

// The videos window opened from the employee window lies whole on the screen and stays in reach:
// a click into the employee window (which the window manager raises together with the main
// window) does not bury it, nor does "Hilfe" with its message and OK, and a click on it brings it
// to the front. Clicks are real clicks of the X server.
TEST_F(Fensterstapel, VideosfensterAusDemMitarbeiterfensterBleibtErreichbar) {
    ShellOhneHandbuch ohneHandbuch;
    shellSetzen(&ohneHandbuch);
    imMitarbeiterfenster([this] {
        PersForm->findChild<QAbstractButton*>(QStringLiteral("SpeedButton33"))->click();
        QWidget* videos = VideosForm;
        ASSERT_NE(videos, nullptr);
        EXPECT_TRUE(warten([&] { return vorne(videos); })) << lage(videos);
        const QRect frei = videos->screen()->availableGeometry();
        EXPECT_TRUE(warten([&] { return frei.contains(videos->frameGeometry()); }))
            << videos->frameGeometry().bottom() << " unter " << frei.bottom();
        const auto aktiv = [](QWidget* w) {
            return QApplication::activeWindow() == w && wmAktiv() == quint64(w->winId());
        };
        const auto ueber = [](QWidget* oben, QWidget* unten) {
            const QList<quint64> s = stapel();
            return s.indexOf(quint64(oben->winId())) > s.indexOf(quint64(unten->winId()));
        };

        // a click into the employee window (its status bar)
        QWidget* leiste = PersForm->statusBar();
        ASSERT_TRUE(echterKlick(leiste, QPoint(leiste->width() / 2, leiste->height() / 2)));
        EXPECT_TRUE(warten([&] { return aktiv(PersForm); })) << lage(PersForm);
        EXPECT_TRUE(warten([&] { return ueber(videos, haupt); })) << lage(videos);

        // "Hilfe": the message, answered with Enter, gives the employee window its focus back
        spaeter([] { meldungMitEnterSchliessen(); });
        PersForm->findChild<QAbstractButton*>(QStringLiteral("SpeedButton1"))->click();
        EXPECT_TRUE(warten([&] { return aktiv(PersForm); })) << lage(PersForm);
        EXPECT_TRUE(warten([&] { return ueber(videos, haupt); })) << lage(videos);

        // a click on the part of the videos window beside the employee window brings it to the front
        const QRect persRahmen = PersForm->frameGeometry();
        videos->move(persRahmen.right() - 200, persRahmen.top() + 150);
        ASSERT_TRUE(warten([&] { return videos->frameGeometry().right() > persRahmen.right() + 10; }));
        // at the height of its heading (no link there)
        QWidget* kopf = videos->findChild<QWidget*>(QStringLiteral("KopfLabel"));
        const QPoint rand((persRahmen.right() + std::min(frei.right(), videos->frameGeometry().right())) / 2 + 1,
                          kopf->mapToGlobal(kopf->rect().center()).y());
        echterKlick(videos, videos->mapFromGlobal(rand));
        EXPECT_TRUE(warten([&] { return vorne(videos); })) << lage(videos);
        videos->close();
    });
    shellSetzen(&sh);
}

// The calendar opened from the employee window lies whole on the screen
TEST_F(Fensterstapel, KalenderAusDemMitarbeiterfensterGanzAufDemBildschirm) {
    imMitarbeiterfenster([] {
        PersForm->findChild<QAbstractButton*>(QStringLiteral("SpeedButton2"))->click();
        QWidget* kalender = PersForm->findChild<QWidget*>(QStringLiteral("KalenderForm"));
        ASSERT_NE(kalender, nullptr);
        EXPECT_TRUE(warten([&] { return vorne(kalender); })) << lage(kalender);
        const QRect frei = kalender->screen()->availableGeometry();
        EXPECT_TRUE(warten([&] { return frei.contains(kalender->frameGeometry()); }))
            << kalender->frameGeometry().bottom() << " unter " << frei.bottom();
        kalender->close();
    });
}

// The options window opened from the main window stays in front of it when the user clicks into
// the main window's menu bar (a real click), as the other windows the main window opens do.
TEST_F(Fensterstapel, OptionenBleibenUeberDemHauptfenster) {
    punkt(*haupt, "Lohnzettel1")->trigger();
    ASSERT_TRUE(warten([this] { return vorne(optionen); })) << lage(optionen);
    QWidget* leiste = haupt->menuBar();
    ASSERT_TRUE(echterKlick(leiste, QPoint(leiste->width() - 20, leiste->height() / 2)));
    EXPECT_TRUE(warten([this] { return wmAktiv() == quint64(haupt->winId()); })) << lage(haupt);
    const auto ueber = [this] {
        const QList<quint64> s = stapel();
        return s.indexOf(quint64(optionen->winId())) > s.indexOf(quint64(haupt->winId()));
    };
    // the window manager has handled the click: its restacking is done
    ASSERT_TRUE(fenstermanagerAbgleichen());
    EXPECT_TRUE(warten(ueber)) << lage(optionen);
    EXPECT_TRUE(ueber()) << lage(optionen);
    optionen->schliessen();
}

// The calendar left open from the employee window does not cover the options window opened after
// it, lies whole on the screen, and Esc (a real key) closes it.
TEST_F(Fensterstapel, KalenderNebenDemFensterUndEscSchliesst) {
    imMitarbeiterfenster([this] {
        PersForm->findChild<QAbstractButton*>(QStringLiteral("SpeedButton2"))->click();
        QPointer<QWidget> kalender = PersForm->findChild<QWidget*>(QStringLiteral("KalenderForm"));
        ASSERT_NE(kalender, nullptr);
        EXPECT_TRUE(warten([&] { return vorne(kalender); })) << lage(kalender);
        const QRect frei = kalender->screen()->availableGeometry();
        EXPECT_TRUE(warten([&] { return frei.contains(kalender->frameGeometry()); }))
            << kalender->frameGeometry().right() << " rechts von " << frei.right();

        // "Lohnzettel": the options window comes up over the middle of the employee window, active
        // (the calendar stays on top of it, beside it)
        PersForm->findChild<QAbstractButton*>(QStringLiteral("SpeedButton8"))->click();
        EXPECT_TRUE(warten([this] {
            return QApplication::activeWindow() == optionen && wmAktiv() == quint64(optionen->winId());
        })) << lage(optionen);
        EXPECT_TRUE(kalender->isVisible());
        EXPECT_FALSE(kalender->frameGeometry().intersects(optionen->frameGeometry()))
            << "Kalender bei " << kalender->frameGeometry().x() << "," << kalender->frameGeometry().y()
            << ", Optionen bis " << optionen->frameGeometry().right() << "," << optionen->frameGeometry().bottom();
        optionen->schliessen();

        Vorholen(kalender);
        ASSERT_TRUE(warten([&] { return vorne(kalender); })) << lage(kalender);
        ASSERT_TRUE(echteTaste(0xff1b));  // Escape
        EXPECT_TRUE(warten([&] { return !kalender || !kalender->isVisible(); }));
    });
}

// The dialogs of fixed size get a plain border along their bottom edge from the window manager,
// as at their sides: no resize handle, whose strip with its grip lines looked like a part of the
// window cut off.
TEST_F(Fensterstapel, FesteFensterOhneGriffleisteAmUnterenRand) {
    schreiben(QStringLiteral("lc.d"), "Vertrag\r\n");
    const auto pruefen = [](QWidget* w) {
        SCOPED_TRACE(name(w).toStdString());
        QList<int> r;
        EXPECT_TRUE(warten([&] {
            r = rahmen(w);
            return w->isVisible() && !r.isEmpty() && r[2] > 0;
        })) << lage(w);
        if (r.isEmpty()) return;
        EXPECT_EQ(r[3], r[0]) << "unten " << r[3] << ", seitlich " << r[0];
        const QRect frei = w->screen()->availableGeometry();
        EXPECT_TRUE(frei.contains(w->frameGeometry())) << w->frameGeometry().bottom() << " unter " << frei.bottom();
    };
    punkt(*haupt, "Lohnzettel1")->trigger();
    pruefen(optionen);
    optionen->schliessen();
    for (QDialog* d : std::initializer_list<QDialog*>{new TPasswordDlg, new TSoftwareLizenzForm}) {
        d->show();
        pruefen(d);
        d->hide();
        delete d;
    }
    for (QDialog* d : std::initializer_list<QDialog*>{&PDFAuswahlForm(), &PDFSpeichernUnterForm()}) {
        d->show();
        pruefen(d);
        d->hide();
    }
    imMitarbeiterfenster([&] {
        pruefen(PersForm);
        PersForm->findChild<QAbstractButton*>(QStringLiteral("SpeedButton33"))->click();
        ASSERT_NE(VideosForm, nullptr);
        pruefen(VideosForm);
        VideosForm->close();
    });
}

// "mehr Lohnarten ..." opens with the focus in the first code field, as a dialog of fixed size
TEST_F(Fensterstapel, MehrLohnartenMitFokusImErstenFeld) {
    imMitarbeiterfenster([] {
        // an employee and a period: the window asks for them first
        PersForm->modell().setText(PF::FamNameEdit, QStringLiteral("Berger"));
        PersForm->modell().setText(PF::MonatComboBox, QStringLiteral("3"));
        PersForm->modell().setText(PF::JahrComboBox, QStringLiteral("2016"));
        for (int mal = 1; mal <= 2; ++mal) {
            SCOPED_TRACE(mal);
            bool gesehen = false;
            spaeter([&] {
                auto* lohnarten = qobject_cast<TPersFormLohnarten*>(QApplication::activeModalWidget());
                EXPECT_TRUE(warten([&] {
                    lohnarten = qobject_cast<TPersFormLohnarten*>(QApplication::activeModalWidget());
                    return lohnarten && vorne(lohnarten);
                }));
                if (!lohnarten) return;
                QWidget* fokus = QApplication::focusWidget();
                EXPECT_EQ(fokus ? fokus->objectName() : QString(), QStringLiteral("CodeEdit1"));
                // of fixed size: a plain border along the bottom edge, as at the sides
                QList<int> r;
                EXPECT_TRUE(warten([&] { return (r = rahmen(lohnarten)).size() == 4 && r[2] > 0; }));
                if (r.size() == 4) {
                    EXPECT_EQ(r[3], r[0]);
                }
                // the focus elsewhere when it closes: the next opening starts in the first field again
                lohnarten->findChild<QWidget*>(QStringLiteral("TextEdit3"))->setFocus();
                gesehen = true;
                lohnarten->close();
            });
            PersForm->findChild<QAbstractButton*>(QStringLiteral("SpeedButton24"))->click();
            EXPECT_TRUE(gesehen);
        }
    });
}

}  // namespace
