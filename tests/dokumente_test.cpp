// The scanned documents: finding a personnel number's document (preferred type, then the
// fixed list), the rules for numbers, types and paths, opening only through the shell's open,
// the window's commands, and the four windows that open it.
#include "output/Dokumente.h"
#include "output/TBuchgBelegForm.h"
#include "output/TDruckShowForm.h"
#include "output/TDruckansichtL16_2007Form.h"
#include "payroll/TPersForm.h"
#include "platform/Shell.h"
#include "shell/THauptmenue.h"
#include "store/Dienstgeberdatensatz.h"
#include "store/Einstellungen.h"
#include "store/Globale.h"
#include "support/Arbeitsordner.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

// The folder is "ZQ-DOKUMENTE_" followed by the employer code set in SetUp. Changing
// Dienstgeberkennung to "NEU" later points at a folder that does not exist.
const QString Ordner = QStringLiteral("ZQ-DOKUMENTE_FIRMA1");

class DokumenteTest : public Arbeitsordner {
protected:
    // The employer code is set before any path is used. The shell recorder replaces the real shell
    // so nothing is launched. The seven files include case variants of "pdf" and "jpg", a
    // leading-zero name and a program beside an archive.
    void SetUp() override {
        Arbeitsordner::SetUp();
        Dienstgeberkennung = QStringLiteral("FIRMA1");
        shellSetzen(&sh);
        QDir().mkdir(Ordner);
        for (const char* n : {"5.pdf", "5.JPG", "7.gif", "12.TIF", "05.gif", "20.zip", "20.exe"})
            schreiben(Ordner + QLatin1Char('/') + QLatin1String(n), "x");
    }
    // Unhooks the recorder before the base teardown, so the global shell pointer does not outlive
    // sh.
    void TearDown() override {
        shellSetzen(nullptr);
        Arbeitsordner::TearDown();
    }
    // Renders each recorded shell call as "oeffnen" or "starten", then the target relative to the
    // working folder, then any arguments, e.g. "starten explorer.exe" followed by the absolute
    // folder path.
    QStringList geoeffnet() const {
        QStringList l;
        for (const auto& a : sh.aufrufe)
            l << (a.art == ShellAufzeichnung::Art::Oeffnen ? QStringLiteral("oeffnen ") : QStringLiteral("starten "))
                     + QDir::current().relativeFilePath(a.ziel) + (a.argumente.isEmpty() ? QString()
                                                                   : QLatin1Char(' ') + a.argumente.join(' '));
        return l;
    }
    ShellAufzeichnung sh;
};

TEST_F(DokumenteTest, DokumentEinerPersonalnummer) {
    // datei is the file name DokumentSuchen must return; an empty name means that no document is
    // found.
    struct Fall { const char* nummer; const char* typ; const char* datei; };
    const Fall faelle[] = {
        {"5", "GIF", "5.JPG"},     // "jpg" comes before "pdf" in the list
        {"5", "PDF", "5.pdf"},     // the preferred type first, in any letter case
        {"5", "pdf", "5.pdf"},
        {"7", "GIF", "7.gif"},
        {"12", "XYZ", "12.TIF"},   // a typed type not in the list is tried first, then the list
        {"20", "ZIP", "20.zip"},
        {"20", "EXE", "20.zip"},   // programs are never a document
        {"05", "GIF", "05.gif"},
        {" 5", "GIF", ""},         // used as typed: blanks and leading zeros find nothing
        {"005", "GIF", ""},
        {"9", "GIF", ""},
        {"../5", "PDF", ""},       // digits only
        {"5", "../5.pdf", "5.JPG"},  // an impossible type is passed over
        {"", "GIF", ""},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(DokumentSuchen(QString::fromLatin1(f.nummer), QString::fromLatin1(f.typ)), QLatin1String(f.datei))
            << f.nummer << " / " << f.typ;

    // The first call finds 5.pdf and opens it. The second finds nothing and shows the queued
    // message, so exactly one shell call is recorded.
    BelegOeffnen(QStringLiteral("5"), QStringLiteral("PDF"));
    dlg.nachricht(KeinDokumentMeldung());
    BelegOeffnen(QStringLiteral("9"), QStringLiteral("GIF"));
    EXPECT_EQ(geoeffnet(), QStringList{"oeffnen " + Ordner + "/5.pdf"});
    EXPECT_EQ(KeinDokumentMeldung(), QStringLiteral("Kein Dokument mit dieser Personalnummer verfügbar!"));
}

TEST_F(DokumenteTest, NurDokumenteImOrdnerWerdenGeoeffnet) {
    // Sets up escape routes from the folder: a file beside it, a subfolder, a link pointing out of
    // it, an executable script and a desktop launcher. Each name must be refused with its message
    // and no shell call.
    schreiben(QStringLiteral("FIRMA1.PER"), "geheim");
    QDir().mkdir(Ordner + QStringLiteral("/unter"));
    QFile::link(pfad(QStringLiteral("FIRMA1.PER")), pfad(Ordner + QStringLiteral("/hinaus.pdf")));
    schreiben(Ordner + QStringLiteral("/start.sh"), "#!/bin/sh\n");
    QFile::setPermissions(pfad(Ordner + QStringLiteral("/start.sh")), QFile::ReadOwner | QFile::ExeOwner);
    schreiben(Ordner + QStringLiteral("/los.desktop"), "[Desktop Entry]\n");

    for (const char* name : {"../FIRMA1.PER", "..", "unter", "unter/../5.pdf", "hinaus.pdf", "start.sh",
                             "los.desktop", "20.exe", "/etc/passwd"}) {
        dlg.nachricht(DokumentNichtOeffnenMeldung(QString::fromLatin1(name)));
        DokumentOeffnen(QString::fromLatin1(name));
    }
    EXPECT_TRUE(geoeffnet().isEmpty());
    // a file gone since the list was read: nothing, as the shell's result is not examined
    DokumentOeffnen(QStringLiteral("weg.pdf"));
    DokumentOeffnen(QStringLiteral("12.TIF"));
    EXPECT_EQ(geoeffnet(), QStringList{"oeffnen " + Ordner + "/12.TIF"});
    // the folder is opened in the file manager with its full path
    DokumentenordnerOeffnen();
    EXPECT_EQ(sh.aufrufe.last().ziel, QStringLiteral("explorer.exe"));
    EXPECT_EQ(sh.aufrufe.last().argumente, QStringList{QDir::current().absoluteFilePath(Ordner)});
}

TEST_F(DokumenteTest, FehlenderOderUnlesbarerOrdnerGibtEineLeereListe) {
    // Seven entries with "05.gif" first, so the list holds every file, programs included, in name
    // order.
    EXPECT_EQ(DokumentListe().size(), 7);
    EXPECT_EQ(DokumentListe().first(), QStringLiteral("05.gif"));
    // With every permission removed, the folder can still be readable, for example to a privileged
    // user, so the empty-list check runs only when it really is unreadable.
    QFile::setPermissions(pfad(Ordner), QFileDevice::Permissions{});
    if (!QDir(pfad(Ordner)).isReadable()) {
        EXPECT_TRUE(DokumentListe().isEmpty());
        dlg.nachricht(KeinDokumentMeldung());
        BelegOeffnen(QStringLiteral("5"), QStringLiteral("PDF"));
    }
    // Restores the permissions so the base teardown can remove the folder.
    QFile::setPermissions(pfad(Ordner), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Dienstgeberkennung = QStringLiteral("NEU");
    EXPECT_TRUE(DokumentListe().isEmpty());
    dlg.nachricht(KeinDokumentMeldung());
    BelegOeffnen(QStringLiteral("5"), QStringLiteral("PDF"));
    EXPECT_TRUE(geoeffnet().isEmpty());
}

class DokumentFensterTest : public DokumenteTest {
protected:
    void SetUp() override {
        DokumenteTest::SetUp();
        // Widgets need an application object, so it is created after the files are written.
        zqTestApp();
    }
};

TEST_F(DokumentFensterTest, Fenster) {
    TBuchgBelegForm w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Dokumente"));
    // The path field shows the folder's absolute path with the platform's native separators.
    EXPECT_EQ(w.PfadEdit->text(), QDir::toNativeSeparators(QDir::current().absoluteFilePath(Ordner)));
    EXPECT_EQ(w.BuchungNrEdit->text(), QStringLiteral("1"));
    EXPECT_EQ(w.DateiTypCombobox->currentText(), QStringLiteral("GIF"));
    EXPECT_EQ(w.DateiTypCombobox->count(), 13);
    EXPECT_EQ(w.FileListBox1->count(), 7);

    // Personnel number 5 with type GIF opens 5.JPG; after switching to PDF the same button opens
    // 5.pdf, matching DokumentSuchen's order.
    w.BuchungNrEdit->setText(QStringLiteral("5"));
    w.findChild<QPushButton*>(QStringLiteral("AnzeigenButton"))->click();
    w.DateiTypCombobox->setCurrentText(QStringLiteral("PDF"));
    w.findChild<QPushButton*>(QStringLiteral("AnzeigenButton"))->click();

    // Open without a selected row shows the queued message. Row 6 is the last of the seven names,
    // 7.gif. SpeedButton1 opens the folder and SpeedButton2 the manual.
    dlg.nachricht(DokumentWaehlenMeldung());
    w.findChild<QPushButton*>(QStringLiteral("OeffnenButton"))->click();
    w.FileListBox1->setCurrentRow(6);
    w.findChild<QPushButton*>(QStringLiteral("OeffnenButton"))->click();
    w.findChild<QToolButton*>(QStringLiteral("SpeedButton1"))->click();
    w.findChild<QToolButton*>(QStringLiteral("SpeedButton2"))->click();
    EXPECT_EQ(geoeffnet(), QStringList({"oeffnen " + Ordner + "/5.JPG", "oeffnen " + Ordner + "/5.pdf",
                                        "oeffnen " + Ordner + "/7.gif",
                                        "starten explorer.exe " + QDir::current().absoluteFilePath(Ordner),
                                        "oeffnen ZQ_Handbuch.pdf"}));

    // refresh reads the folder again
    schreiben(Ordner + QStringLiteral("/30.png"), "x");
    EXPECT_EQ(w.FileListBox1->count(), 7);
    w.findChild<QToolButton*>(QStringLiteral("SpeedButton3"))->click();
    EXPECT_EQ(w.FileListBox1->count(), 8);
}

// every caller opens a new documents window modally
class DokumentAufrufer : public DokumentFensterTest {
protected:
    // Every 10 ms the timer looks for a visible modal documents window, counts it and closes it
    // with SpeedButton4. The ticks fire inside the window's modal loop, which keeps the caller
    // from returning until then.
    void SetUp() override {
        DokumentFensterTest::SetUp();
        leereFirmaEinrichten();
        QObject::connect(&bediener, &QTimer::timeout, [this] {
            auto* w = dynamic_cast<TBuchgBelegForm*>(QApplication::activeModalWidget());
            // A tick while no documents window is shown does nothing, so a window is counted only
            // once it is visible.
            if (!w || !w->isVisible()) return;
            ++fenster;
            w->findChild<QToolButton*>(QStringLiteral("SpeedButton4"))->click();
        });
        bediener.start(10);
    }
    void TearDown() override {
        // The timer is stopped before the base teardown, so no tick reaches a dismantled fixture.
        bediener.stop();
        DokumentFensterTest::TearDown();
    }
    QTimer bediener;
    int fenster = 0;
};

TEST_F(DokumentAufrufer, Berichtsanzeige) {
    TDruckShowForm w;
    w.findChild<QToolButton*>(QStringLiteral("SpeedButton10"))->click();
    EXPECT_EQ(fenster, 1);
}

TEST_F(DokumentAufrufer, L16Vorschau) {
    TDruckansichtL16_2007Form w;
    w.findChild<QToolButton*>(QStringLiteral("SpeedButton8"))->click();
    EXPECT_EQ(fenster, 1);
}

TEST_F(DokumentAufrufer, HauptfensterUndDienstnehmerfenster) {
    THauptmenue h;
    h.findChild<QAction*>(QStringLiteral("DokumenteKnopf"))->trigger();
    EXPECT_EQ(fenster, 1);
    TPersForm p;
    p.findChild<QAbstractButton*>(QStringLiteral("SpeedButton6"))->click();
    // The counter runs on from the main window's call, so 2 means the employee window opened
    // exactly one more.
    EXPECT_EQ(fenster, 2);
}

}  // namespace
