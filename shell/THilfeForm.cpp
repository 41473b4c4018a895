/*
 * Shows a text file as a list of lines in a fixed-pitch navy font and prints it page by page.
 * HilfeZeigen stores the path in HilfeTextDatei and then builds the window. The constructor copies
 * that path into datei_ and fills the list through FormCreate. The print button reads the same
 * path again, and the close button destroys the window. HilfeForm tracks the viewer HilfeZeigen
 * made last and turns null once that window is deleted.
 */
#include "shell/THilfeForm.h"

#include "platform/Ereignis.h"
#include "platform/Fehler.h"
#include "platform/Fensterhilfen.h"
#include "shell/Hilfe.h"

#include <QApplication>
#include <QFontMetrics>
#include <QListWidget>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

QPointer<THilfeForm> HilfeForm;
// Empty by default, so SpeedButton1Click falls back to a QPrintDialog.
std::function<bool(QPrinter&)> THilfeForm::druckdialog;

namespace {
// The TypeWriter hint and fixed pitch let Qt's font matching pick another monospace face when
// Lucida Console is not installed.
QFont listenSchrift() {
    QFont f(QStringLiteral("Lucida Console"));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    return f;
}
}  // namespace

// datei_ is copied now, so a later HilfeZeigen that changes HilfeTextDatei does not change what
// this viewer prints.
THilfeForm::THilfeForm(QWidget* parent) : QWidget(parent, Qt::Window), datei_(HilfeTextDatei) {
    setObjectName(QStringLiteral("HilfeForm"));
    setWindowTitle(QStringLiteral("Hilfe"));
    // close() therefore deletes the window, which clears the HilfeForm pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(640, 520);

    auto* leiste = new QWidget(this);
    auto* knoepfe = new QHBoxLayout(leiste);
    knoepfe->setContentsMargins(0, 0, 0, 0);
    auto knopf = [leiste, knoepfe](const char* name, const QString& text, const QString& hinweis) {
        auto* b = new QToolButton(leiste);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setToolTip(hinweis);
        knoepfe->addWidget(b);
        return b;
    };
    SpeedButton1 = knopf("SpeedButton1", QStringLiteral("Drucken"), QStringLiteral("an den Drucker senden"));
    SpeedButton2 = knopf("SpeedButton2", QStringLiteral("Schließen"), QStringLiteral("Fenster schliessen"));
    knoepfe->addStretch();
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { Ausfuehren([this] { SpeedButton1Click(); }); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });

    HilfeListBox = new QListWidget(this);
    HilfeListBox->setObjectName(QStringLiteral("HilfeListBox"));
    HilfeListBox->setFont(listenSchrift());
    QPalette pal = HilfeListBox->palette();
    pal.setColor(QPalette::Text, QColor(0, 0, 128));  // navy
    HilfeListBox->setPalette(pal);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 0);
    l->addWidget(leiste);
    // Stretch 1 gives all extra height to the list.
    l->addWidget(HilfeListBox, 1);
    l->addWidget(StatusBar1);

    // Runs last because it needs HilfeListBox.
    FormCreate();
}

void THilfeForm::FormCreate() {
    const QStringList zeilen = HilfeZeilenLesen(datei_);
    HilfeListBox->clear();
    HilfeListBox->addItems(zeilen);
}

void THilfeForm::SpeedButton1Click() {
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setDocName(windowTitle());
    // An installed druckdialog replaces the system dialog. Either path yields false on cancel, and
    // then nothing is read or drawn.
    const bool drucken = druckdialog ? druckdialog(drucker) : [&drucker, this] {
        QPrintDialog d(&drucker, this);
        return d.exec() == QDialog::Accepted;
    }();
    if (!drucken) return;
    // the file as it is now, in the list's font at size 8
    const QStringList zeilen = HilfeZeilenLesen(datei_);
    QPainter p;
    if (!p.begin(&drucker)) throw EAFehler(EAFehler::SchreibFehler);
    QFont f = HilfeListBox->font();
    f.setPointSize(8);
    p.setFont(f);
    // The metrics are taken against the printer, so line spacing is in the same high-resolution
    // printer pixels as the page rectangle.
    const QFontMetrics m(p.font(), &drucker);
    const int zeilenhoehe = m.lineSpacing();
    const QRect flaeche = drucker.pageLayout().paintRectPixels(drucker.resolution());
    const int hoehe = flaeche.height();
    int y = m.ascent();
    for (const QString& z : zeilen) {
        // The check uses the baseline. For example, with ascent 40, spacing 50 and height 1000,
        // baselines fall at 40 … 990; the next one, 1040, starts a new page at 40.
        if (y > hoehe) {
            drucker.newPage();
            y = m.ascent();
        }
        p.drawText(0, y, z);
        y += zeilenhoehe;
    }
    p.end();
}

void THilfeForm::SpeedButton2Click() { close(); }

void HilfeZeigen(const QString& datei, const QString& titel) {
    // Set before construction because the constructor reads HilfeTextDatei.
    HilfeTextDatei = datei;
    // a viewer opened from a modal window is its child, so that it takes input
    auto* f = new THilfeForm(Besitzerfenster());
    f->setWindowTitle(titel);
    f->move(5, 5);
    Vorholen(f);
    HilfeForm = f;
}
