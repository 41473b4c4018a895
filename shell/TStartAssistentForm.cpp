/*
 * Builds the start assistant window from Tabelle. It has two pages: a list page with topic labels,
 * and Panel1, a topic page that covers the whole window and stays hidden until a topic is picked.
 * Each control is stored in steuer_ under its object name, and later code finds labels by those
 * names. ThemaClick fills Panel1 from AssistentThemen() and records thema_, which the link,
 * picture and video clicks use to pick their AssistentAktion. StartAssistentZeigen creates the
 * window when none exists, reparents it to the given main window, places it by
 * AssistentPlatzBerechnen and slides it along the computed path.
 */
#include "shell/TStartAssistentForm.h"

#include "platform/Dialoge.h"
#include "platform/Ereignis.h"
#include "platform/Fensterhilfen.h"
#include "platform/Schulungsvideos.h"
#include "reports/DruOptFenster.h"
#include "shell/StartAssistent.h"
#include "shell/TVideosForm.h"
#include "store/Installation.h"

#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QShowEvent>

// Reset to null by the destructor, so StartAssistentZeigen then builds a new window.
TStartAssistentForm* StartAssistentForm = nullptr;

namespace {

const QColor Weiss(0xFF, 0xFF, 0xFF);
const QColor ErsterStartFarbe(0xFF, 0xFF, 0xB0);  // colour value B0FFFF (blue, green, red)
const QColor Besucht(0x80, 0x80, 0x80);            // colour value 8421504
const QColor Navy(0x00, 0x00, 0x80);
// The fixed window size; the Panel1 row uses it so the topic page covers the whole window.
constexpr int Breite = 297;
constexpr int Hoehe = 640;

// Selects the widget created for a row: Panel gives a plain QWidget, Text and Memo give a
// read-only frameless QPlainTextEdit, Bild gives a QLabel holding a picture, and every other kind
// gives a styled text QLabel.
enum class Art { Titel, Text, Thema, Grau, Panel, Memo, Bild, Link, Knopf };
// The parent of a row: Liste is the window itself, Panel1 the topic page.
enum class Ort { Liste, Panel1 };

// One row of Tabelle: object name, kind, parent, geometry in pixels relative to that parent, and
// text (for Bild, the picture's file name).
struct Steuer {
    const char* name;
    Art art;
    Ort ort;
    int x, y, w, h;
    const char* text;
};

// the two pages: the list, and the topic page Panel1 laid over it
const Steuer Tabelle[] = {
    {"Label1", Art::Titel, Ort::Liste, 16, 8, 265, 30, "Start-Assistent"},
    {"StartAssistentLabel", Art::Text, Ort::Liste, 16, 44, 265, 150, ""},
    {"Label3", Art::Thema, Ort::Liste, 24, 214, 250, 28, "Erster Überblick"},
    {"Label4", Art::Thema, Ort::Liste, 24, 254, 250, 28, "Mitarbeiter bearbeiten"},
    {"Label5", Art::Thema, Ort::Liste, 24, 294, 250, 28, "Abrechnung erstellen"},
    {"Label6", Art::Thema, Ort::Liste, 24, 334, 250, 28, "Lohnzettel und Sozialversicherung"},
    {"Label10", Art::Thema, Ort::Liste, 24, 374, 250, 28, "Berichte für das Finanzamt"},
    {"Label7", Art::Thema, Ort::Liste, 24, 414, 250, 28, "Eigene Firma anlegen"},
    {"Label8", Art::Grau, Ort::Liste, 16, 592, 80, 20, " beenden "},
    {"Label9", Art::Grau, Ort::Liste, 120, 592, 160, 20, " nicht mehr anzeigen "},
    {"Panel1", Art::Panel, Ort::Liste, 0, 0, Breite, Hoehe, ""},
    {"Label12", Art::Grau, Ort::Panel1, 16, 8, 90, 20, "<< zurück"},
    {"SchrittLabel", Art::Titel, Ort::Panel1, 16, 32, 265, 26, ""},
    {"Memo1", Art::Memo, Ort::Panel1, 16, 62, 265, 230, ""},
    {"Memo2", Art::Memo, Ort::Panel1, 16, 300, 265, 180, ""},
    {"LinkLabel", Art::Link, Ort::Panel1, 16, 300, 265, 22, ""},
    {"Image2", Art::Bild, Ort::Panel1, 16, 328, 265, 150, "Image2.png"},
    {"Image3", Art::Bild, Ort::Panel1, 16, 328, 265, 123, "Image3.png"},
    {"Image4", Art::Bild, Ort::Panel1, 16, 328, 249, 103, "Image4.png"},
    {"Image5", Art::Bild, Ort::Panel1, 16, 328, 265, 110, "Image5.png"},
    {"Image6", Art::Bild, Ort::Panel1, 16, 328, 265, 110, "Image6.png"},
    {"Label11", Art::Knopf, Ort::Panel1, 16, 500, 110, 26, " Video sehen "},
    {"Label13", Art::Grau, Ort::Panel1, 16, 592, 90, 20, "<< zurück"},
};

// The picture labels. They are hidden on construction and on going back, and only ThemaClick shows
// one.
const char* const Bilder[] = {"Image2", "Image3", "Image4", "Image5", "Image6"};

// Works on a copy of the palette, changes one role and sets it back, so the widget's other colours
// stay as they were.
void farbe(QWidget* w, QPalette::ColorRole rolle, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(rolle, c);
    w->setPalette(p);
}

}  // namespace

// A tool window of the main window: the window system keeps it above its main window only, never
// above the windows of other programs (the other edition's employee window).
TStartAssistentForm::TStartAssistentForm(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setObjectName(QStringLiteral("StartAssistentForm"));
    setWindowTitle(QStringLiteral("Start-Assistent"));
    // Needed so the Window colour set by einfaerben is actually painted.
    setAutoFillBackground(true);
    setFixedSize(Breite, Hoehe);
    // never over the modal employee window it opens
    BeiModalenFensternAusblenden(this);

    for (const Steuer& s : Tabelle) {
        // Panel1 is still null until its own row is created. The Panel1 row must therefore come
        // before every Ort::Panel1 row, or those widgets get no parent and become top-level
        // windows.
        QWidget* eltern = s.ort == Ort::Panel1 ? Panel1 : this;
        QWidget* w = nullptr;
        // Read as UTF-8 because the table texts contain umlauts.
        const QString text = QString::fromUtf8(s.text);
        switch (s.art) {
        case Art::Panel: {
            // Its row is Ort::Liste, so Panel1 is a child of the window. The filled background
            // hides the list page beneath it.
            Panel1 = new QWidget(eltern);
            Panel1->setAutoFillBackground(true);
            w = Panel1;
            break;
        }
        case Art::Text:
        case Art::Memo: {
            auto* m = new QPlainTextEdit(eltern);
            m->setReadOnly(true);
            m->setFrameShape(QFrame::NoFrame);
            w = m;
            break;
        }
        case Art::Bild: {
            auto* l = new QLabel(eltern);
            // For example, the Image2 row loads MitgelieferteDateienOrdner() +
            // "/bilder/Image2.png".
            const QPixmap bild(MitgelieferteDateienOrdner() + QStringLiteral("/bilder/") + text);
            if (!bild.isNull()) {
                l->setPixmap(bild);
                l->setScaledContents(true);
            } else {
                l->setFrameShape(QFrame::Box);
            }
            w = l;
            break;
        }
        default: {
            auto* l = new QLabel(text, eltern);
            QFont f = l->font();
            if (s.art == Art::Titel) {
                f.setBold(true);
                // Titles get 6 extra points on the list page ("Start-Assistent") and 2 on Panel1
                // (SchrittLabel).
                f.setPointSize(f.pointSize() + (s.ort == Ort::Liste ? 6 : 2));
            }
            if (s.art == Art::Thema) f.setUnderline(true);
            l->setFont(f);
            if (s.art == Art::Grau) farbe(l, QPalette::WindowText, Besucht);
            if (s.art == Art::Thema || s.art == Art::Link) farbe(l, QPalette::WindowText, Navy);
            // A label drawn as a navy button with white text; the filled background is what makes
            // the navy visible.
            if (s.art == Art::Knopf) {
                l->setAutoFillBackground(true);
                l->setAlignment(Qt::AlignCenter);
                farbe(l, QPalette::Window, Navy);
                farbe(l, QPalette::WindowText, Weiss);
            }
            if (s.art == Art::Link) l->setWordWrap(true);
            w = l;
            break;
        }
        }
        w->setObjectName(QString::fromLatin1(s.name));
        w->setGeometry(s.x, s.y, s.w, s.h);
        // label(), steuerelement() and the lookups below all depend on this name key.
        steuer_.insert(w->objectName(), w);
    }
    // static_cast holds because these rows are of kind Text or Memo and were created as
    // QPlainTextEdit.
    StartAssistentLabel = static_cast<QPlainTextEdit*>(steuer_.value(QStringLiteral("StartAssistentLabel")));
    Memo1 = static_cast<QPlainTextEdit*>(steuer_.value(QStringLiteral("Memo1")));
    Memo2 = static_cast<QPlainTextEdit*>(steuer_.value(QStringLiteral("Memo2")));
    // The window starts white; StartAssistentZeigen recolours it for a first start.
    einfaerben(false);
    // The list page shows first. Memo2 and the pictures appear only for topics that use them.
    Panel1->hide();
    Memo2->hide();
    for (const char* b : Bilder) label(b)->hide();

    const auto& themen = AssistentThemen();
    // Topic i is passed as i + 1, so ThemaClick and thema_ count from 1.
    for (int i = 0; i < themen.size(); ++i) KlickVerbinden(label(themen[i].label), [this, i] { ThemaClick(i + 1); });
    KlickVerbinden(label("LinkLabel"), [this] { LinkLabelClick(); });
    // A click on a picture acts like a click on the link text.
    for (const char* b : Bilder) KlickVerbinden(label(b), [this] { LinkLabelClick(); });
    KlickVerbinden(label("Label11"), [this] { Label11Click(); });
    KlickVerbinden(label("Label12"), [this] { ZurueckClick(); });
    KlickVerbinden(label("Label13"), [this] { ZurueckClick(); });
    KlickVerbinden(label("Label8"), [this] { BeendenClick(); });
    KlickVerbinden(label("Label9"), [this] { NichtMehrAnzeigenClick(); });
}

TStartAssistentForm::~TStartAssistentForm() {
    if (StartAssistentForm == this) StartAssistentForm = nullptr;
}

// Returns null when no control has that name or when the control is not a QLabel, for example a
// Memo row.
QLabel* TStartAssistentForm::label(const char* name) const {
    return qobject_cast<QLabel*>(steuer_.value(QLatin1String(name)));
}

// Only the window and the list text take the first-start colour; Panel1 is always white, so topic
// pages look the same either way.
void TStartAssistentForm::einfaerben(bool ersterStart) {
    const QColor c = ersterStart ? ErsterStartFarbe : Weiss;
    farbe(this, QPalette::Window, c);
    farbe(StartAssistentLabel, QPalette::Base, c);
    farbe(Panel1, QPalette::Window, Weiss);
}

void TStartAssistentForm::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // only when the program shows the window, not when the window system restores it or it
    // comes back after a modal window
    if (!e->spontaneous() && !WirdWiederEingeblendet(this)) FormShow();
}

// Starts again at topic 1 and refills the list text each time the program shows the window.
void TStartAssistentForm::FormShow() {
    thema_ = 1;
    StartAssistentLabel->setPlainText(AssistentListenText());
}

// Numbers outside 1 to the topic count are ignored. The topic label turns grey as visited, and
// nothing in this file turns it navy again.
void TStartAssistentForm::ThemaClick(int nr) {
    const auto& themen = AssistentThemen();
    if (nr < 1 || nr > themen.size()) return;
    const AssistentThema& t = themen[nr - 1];
    farbe(label(t.label), QPalette::WindowText, Besucht);
    thema_ = nr;
    // An empty bild name (its first character is zero) means the topic has no picture. Otherwise
    // the picture is placed at 16,328 with the topic's own size, which replaces the size from
    // Tabelle.
    if (*t.bild) {
        QLabel* bild = label(t.bild);
        bild->setGeometry(16, 328, t.bildGroesse.width(), t.bildGroesse.height());
        bild->show();
    }
    Panel1->move(0, 0);
    label("SchrittLabel")->setText(t.schritt);
    Memo1->setPlainText(AssistentMemoText(t.zeilen));
    // Memo2 is shown only when the topic has second lines; otherwise it stays hidden from
    // construction or from ZurueckClick.
    if (!t.zeilen2.isEmpty()) {
        Memo2->setPlainText(AssistentMemoText(t.zeilen2));
        Memo2->show();
    }
    // The video button is hidden for topics without a video action; ZurueckClick shows it again.
    label("Label11")->setVisible(t.videoAktion != AssistentAktion::Nichts);
    label("LinkLabel")->setText(t.link);
    Panel1->show();
    Panel1->raise();
}

// Personaldaten does nothing while the main window has not set personaldatenBefehl.
void TStartAssistentForm::aktionAusfuehren(AssistentAktion aktion) {
    switch (aktion) {
    case AssistentAktion::Nichts: break;
    case AssistentAktion::Personaldaten:
        if (personaldatenBefehl) personaldatenBefehl();
        break;
    case AssistentAktion::VideosFenster: VideosZeigen(); break;
    case AssistentAktion::VideoDienstgeber: SchulungsvideoStarten(Schulungsvideo::DienstgeberAnlegen); break;
    case AssistentAktion::VideoDienstnehmer: SchulungsvideoStarten(Schulungsvideo::DienstnehmerAnlegen); break;
    case AssistentAktion::VideoAbrechnung: SchulungsvideoStarten(Schulungsvideo::AbrechnungErstellen); break;
    }
}

void TStartAssistentForm::LinkLabelClick() {
    // value() instead of [] gives a default-constructed topic when thema_ - 1 lies outside the
    // list.
    aktionAusfuehren(AssistentThemen().value(thema_ - 1).linkAktion);
}

void TStartAssistentForm::Label11Click() {
    aktionAusfuehren(AssistentThemen().value(thema_ - 1).videoAktion);
}

// Undoes what ThemaClick showed and returns to the list page. It also calls schliessen on
// DruOptForm when that is a visible widget.
void TStartAssistentForm::ZurueckClick() {
    Panel1->hide();
    for (const char* b : Bilder) label(b)->hide();
    Memo2->hide();
    label("Label11")->show();
    if (auto* optionen = dynamic_cast<QWidget*>(DruOptForm); optionen && optionen->isVisible())
        DruOptForm->schliessen();
}

// close() only hides the window here, since no delete-on-close is set, so StartAssistentZeigen
// reuses it later.
void TStartAssistentForm::BeendenClick() {
    if (starterPanelAusblenden) starterPanelAusblenden();
    close();
}

// The welcome panel is hidden even when the user answers no.
void TStartAssistentForm::NichtMehrAnzeigenClick() {
    if (starterPanelAusblenden) starterPanelAusblenden();
    if (!dialoge().Frage(StartAssistentAbschaltenFrage)) return;
    // a failing write ends here with the error box; the assistant stays open
    StartAssistentAbschalten();
    close();
}

void StartAssistentZeigen(QWidget* haupt, bool ersterStart) {
    if (!StartAssistentForm) StartAssistentForm = new TStartAssistentForm(haupt);
    TStartAssistentForm* a = StartAssistentForm;
    // it belongs to the main window it stands beside
    if (a->parentWidget() != haupt) a->setParent(haupt, a->windowFlags());
    const QRect aussen = haupt->frameGeometry();
    auto* mw = qobject_cast<QMainWindow*>(haupt);
    // Uses the central widget's size when the main window has one, otherwise the whole widget's
    // size.
    const QSize innen = mw && mw->centralWidget() ? mw->centralWidget()->size() : haupt->size();
    AssistentPlatzEingabe e;
    e.hauptLinks = aussen.left();
    e.hauptOben = aussen.top();
    e.hauptHoehe = aussen.height();
    e.innenBreite = innen.width();
    e.innenHoehe = innen.height();
    e.breite = a->width();
    e.hoehe = a->frameGeometry().height();
    e.ersterStart = ersterStart;
    const AssistentPlatz p = AssistentPlatzBerechnen(e);

    // The window is placed at the path's start before it is coloured and brought forward; the
    // first-start hint comes before the slide.
    a->move(p.start, p.oben);
    a->einfaerben(ersterStart);
    Vorholen(a);
    if (ersterStart) dialoge().Nachricht(StartAssistentHinweis);
    // repaint() draws each step at once, so every position of the slide is seen rather than only
    // the last.
    for (int x : p.weg) {
        a->move(x, p.oben);
        a->repaint();
    }
}
