/*
 * Provides an always-on-top calendar that shows the selected date's month and year in two bold
 * labels and steps the month with two buttons. Every change of selection, from a click in the grid
 * or a button, ends in Calendar1Change, which rewrites both labels. KalenderZeigen creates a new
 * window on each call, places it beside the window it serves and records it in KalenderForm.
 */
#include "shell/TKalenderForm.h"

#include "platform/Fensterhilfen.h"
#include "platform/Uhr.h"
#include "shell/Kalender.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

// Points to the calendar KalenderZeigen made last. It turns null when that window is closed,
// because KalenderZeigen sets WA_DeleteOnClose.
QPointer<TKalenderForm> KalenderForm;

TKalenderForm::TKalenderForm(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("KalenderForm"));
    setWindowTitle(QStringLiteral("Kalender"));

    Button1 = new QPushButton(QStringLiteral("<<<"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setToolTip(QStringLiteral("1 Monat zurück"));
    Button2 = new QPushButton(QStringLiteral(">>>"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setToolTip(QStringLiteral("1 Monat nach vor"));
    Monat = new QLabel(this);
    Monat->setObjectName(QStringLiteral("Monat"));
    Jahr = new QLabel(this);
    Jahr->setObjectName(QStringLiteral("Jahr"));
    auto* strich = new QLabel(QStringLiteral("/"), this);
    QFont fett = Monat->font();
    fett.setBold(true);
    for (QLabel* l : {Monat, Jahr, strich}) l->setFont(fett);

    Calendar1 = new QCalendarWidget(this);
    Calendar1->setObjectName(QStringLiteral("Calendar1"));
    // Weeks start on Sunday.
    Calendar1->setFirstDayOfWeek(Qt::Sunday);
    // the month is stepped by the two buttons only, as the labels show it
    Calendar1->setNavigationBarVisible(false);
    // No week-number column.
    Calendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Starts on today's date from the program's clock. This happens before the signal is
    // connected, so no label update follows.
    Calendar1->setSelectedDate(uhr().jetzt().date());

    auto* g = new QGridLayout(this);
    g->addWidget(Button1, 0, 0);
    g->addWidget(Monat, 0, 1, Qt::AlignRight);
    g->addWidget(strich, 0, 2, Qt::AlignHCenter);
    g->addWidget(Jahr, 0, 3, Qt::AlignLeft);
    g->addWidget(Button2, 0, 4);
    g->addWidget(Calendar1, 1, 0, 1, 5);
    // of fixed size: the window manager draws no resize handle along its bottom edge
    g->setSizeConstraint(QLayout::SetFixedSize);

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Calendar1, &QCalendarWidget::selectionChanged, this, [this] { Calendar1Change(); });
    FormCreate();
}

// Fills the labels for the initial date, which no selectionChanged signal reported.
void TKalenderForm::FormCreate() { Calendar1Change(); }

void TKalenderForm::Calendar1Change() {
    const QDate d = Calendar1->selectedDate();
    Monat->setText(KalenderMonatText(d));
    Jahr->setText(KalenderJahrText(d));
}

void TKalenderForm::Button2Click() {
    const QDate d = KalenderMonatSchritt(Calendar1->selectedDate(), 1);
    Calendar1->setSelectedDate(d);
    // Turns the grid to the new month.
    Calendar1->setCurrentPage(d.year(), d.month());
    // Called directly as well, so the labels are right even when setSelectedDate emitted no
    // signal.
    Calendar1Change();
}

void TKalenderForm::Button1Click() {
    const QDate d = KalenderMonatSchritt(Calendar1->selectedDate(), -1);
    Calendar1->setSelectedDate(d);
    Calendar1->setCurrentPage(d.year(), d.month());
    Calendar1Change();
}

// Escape closes the window. Every other key goes to QWidget.
void TKalenderForm::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void KalenderZeigen() {
    // the window whose button opened it, which it stays beside while on top of the others
    QWidget* bedient = QApplication::activeWindow() ? QApplication::activeWindow() : Besitzerfenster();
    // a calendar opened from a modal window is its child, so that it takes input
    auto* k = new TKalenderForm(Besitzerfenster());
    // Deletion on close is set here, not in the constructor.
    k->setAttribute(Qt::WA_DeleteOnClose);
    // Places the calendar beside the window it serves.
    NebenFensterEinpassen(k, bedient);
    Vorholen(k);
    KalenderForm = k;
}
