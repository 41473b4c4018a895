/*
 * A white, fixed-size splash window, kept on top, with the program name and a start message.
 * Zeigen centres it on the primary screen's available area, shows and repaints it at once, and
 * then starts Timer1. Timer1 fires once after 700 ms and closes the window through Ausfuehren.
 */
#include "shell/TWartenForm.h"

#include "platform/Ereignis.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

TWartenForm* WartenForm = nullptr;

TWartenForm::TWartenForm(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("WartenForm"));
    setWindowTitle(QStringLiteral(" Kalmora Lohnverrechnung"));
    setFixedSize(568, 367);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto* logo = new QLabel(QStringLiteral("Kalmora"), this);
    logo->setObjectName(QStringLiteral("Logo"));
    QFont lf = logo->font();
    lf.setPointSize(36);
    lf.setBold(true);
    logo->setFont(lf);
    logo->setAlignment(Qt::AlignCenter);
    auto* bild = new QLabel(QStringLiteral("Lohnverrechnung"), this);
    bild->setObjectName(QStringLiteral("Bild"));
    QFont bf = bild->font();
    bf.setPointSize(20);
    bild->setFont(bf);
    bild->setAlignment(Qt::AlignCenter);
    auto* text = new QLabel(QStringLiteral("Kalmora wird gestartet ..."), this);
    text->setObjectName(QStringLiteral("Label1"));
    text->setAlignment(Qt::AlignCenter);

    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(logo);
    layout->addWidget(bild);
    layout->addStretch();
    layout->addWidget(text);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(700);
    // The timeout is delivered only by a running event loop, so the splash stays up through any
    // startup work done before the loop starts.
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

void TWartenForm::Zeigen() {
    if (QScreen* s = QApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    show();
    // Paints now, while no event loop has yet delivered the paint event.
    repaint();
    Timer1->start();
}

void TWartenForm::Timer1Timer() {
    Ausfuehren([this] { close(); });
}
