#include "shell/TPasswordDlg.h"

#include "platform/Ereignis.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

TPasswordDlg* PasswordDlg = nullptr;

int TitelBreite(const QString& titel, const QFont& schrift) {
    QFont fett = schrift;
    fett.setBold(true);
    // a title font a little larger than the dialog's; the icon, the close box and the frame
    fett.setPointSizeF(fett.pointSizeF() * 1.2);
    const int breite = QFontMetrics(fett).horizontalAdvance(titel) + 120;
    const QScreen* bildschirm = QGuiApplication::primaryScreen();
    return bildschirm ? std::min(breite, bildschirm->availableGeometry().width() - 16) : breite;
}

TPasswordDlg::TPasswordDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PasswordDlg"));
    setWindowTitle(QStringLiteral("Anmelden bei Kalmora Lohnverrechnung"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    auto* banner = new QLabel(QStringLiteral("Kalmora Lohnverrechnung"), this);
    banner->setObjectName(QStringLiteral("Banner"));
    QFont bf = banner->font();
    bf.setPointSize(bf.pointSize() + 6);
    bf.setBold(true);
    banner->setFont(bf);

    auto* nameLabel = new QLabel(QStringLiteral("Name:"), this);
    nameLabel->setEnabled(false);
    BenutzerComboBox = new QComboBox(this);
    BenutzerComboBox->setObjectName(QStringLiteral("BenutzerComboBox"));
    BenutzerComboBox->addItem(QStringLiteral("ZQ-Benutzer"));
    BenutzerComboBox->setEnabled(false);
    auto* kennwortLabel = new QLabel(QStringLiteral("Kennwort:"), this);
    Password = new QLineEdit(this);
    Password->setObjectName(QStringLiteral("Password"));
    Password->setEchoMode(QLineEdit::Password);
    Password->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));  // "*"
    kennwortLabel->setBuddy(Password);

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Abbrechen"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setAutoDefault(false);

    auto* felder = new QGridLayout;
    felder->addWidget(nameLabel, 0, 0);
    felder->addWidget(BenutzerComboBox, 0, 1);
    felder->addWidget(kennwortLabel, 1, 0);
    felder->addWidget(Password, 1, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(OKBtn);
    knoepfe->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(banner);
    layout->addLayout(felder);
    layout->addLayout(knoepfe);

    // the title bar shows the whole caption: the window system writes it in a bold title font
    // beside the window's icon and its close box, so the dialog is that wide, as far as the screen
    // has room; a dialog of fixed size, so the window manager draws no resize handle along its
    // bottom edge
    setFixedSize(sizeHint().expandedTo(QSize(TitelBreite(windowTitle(), font()), 0)));

    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
}

std::optional<QString> TPasswordDlg::Abfragen() {
    eingabe_.clear();
    Password->clear();
    Password->setFocus();
    const bool ok = exec() == QDialog::Accepted;
    // the entry does not stay in the window
    Password->clear();
    std::optional<QString> ergebnis;
    if (ok) ergebnis = eingabe_;
    eingabe_.clear();
    return ergebnis;
}

void TPasswordDlg::OKBtnClick() {
    Ausfuehren([this] {
        eingabe_ = Password->text();
        accept();
    });
}

void TPasswordDlg::CancelBtnClick() {
    Ausfuehren([this] {
        eingabe_.clear();
        reject();
    });
}
