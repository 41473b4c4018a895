/*
 * Shows the licence text in a read-only text box inside a modal dialog that stays on top, and asks
 * the user to agree. The constructor builds the widgets, fixes the size and then calls FormCreate,
 * which fills the text box. Ja and Nein each run their store call, LizenzAnnehmen or
 * LizenzAblehnen, and only then close the dialog with accept or reject. A caller of exec()
 * therefore gets Accepted or Rejected only after that call has returned.
 */
#include "shell/TSoftwareLizenzForm.h"

#include "platform/Ereignis.h"
#include "shell/Lizenz.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TSoftwareLizenzForm* SoftwareLizenzForm = nullptr;

TSoftwareLizenzForm::TSoftwareLizenzForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SoftwareLizenzForm"));
    setWindowTitle(QStringLiteral("Softwarelizenzvertrag und Allgemeine Geschäfts- und Lieferbedingungen"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setModal(true);

    auto* zeile1 = new QLabel(QStringLiteral(
        "ACHTUNG WICHTIG! Lesen Sie bitte den folgenden Softwarelizenzvertrag und die allgemeinen Geschäfts-"), this);
    auto* zeile2 = new QLabel(QStringLiteral(
        "bedingungen. Mit der Bildlaufleiste und der Nach-unten-Taste können Sie den Rest des Vertrags anzeigen."), this);
    LizenzTextMemo = new QPlainTextEdit(this);
    LizenzTextMemo->setObjectName(QStringLiteral("LizenzTextMemo"));
    LizenzTextMemo->setReadOnly(true);
    // The scroll bar is always shown because zeile2 tells the user to scroll with it.
    LizenzTextMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    LizenzTextMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    auto* frage = new QLabel(QStringLiteral(
        "Stimmen Sie den Bedingungen des vorstehenden Softwarelizenzvertrages und den allgemeinen "
        "Geschäftsbedingungen zu?"), this);
    frage->setWordWrap(true);
    ButtonJA = new QPushButton(QStringLiteral("&Ja"), this);
    ButtonJA->setObjectName(QStringLiteral("ButtonJA"));
    ButtonNEIN = new QPushButton(QStringLiteral("&Nein"), this);
    ButtonNEIN->setObjectName(QStringLiteral("ButtonNEIN"));
    // Neither button is auto-default and none is set as default, so Enter does not answer the
    // question. The user has to click a button or use its Alt accelerator (J or N, from the
    // ampersands).
    ButtonJA->setAutoDefault(false);
    ButtonNEIN->setAutoDefault(false);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(ButtonJA);
    knoepfe->addWidget(ButtonNEIN);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(zeile1);
    layout->addWidget(zeile2);
    // Stretch factor 1 gives the text box all the spare height of the fixed-size dialog.
    layout->addWidget(LizenzTextMemo, 1);
    layout->addWidget(frage);
    layout->addLayout(knoepfe);
    // a dialog of fixed size: the window manager draws no resize handle along its bottom edge
    setFixedSize(QSize(720, 520).expandedTo(minimumSizeHint()));

    connect(ButtonJA, &QPushButton::clicked, this, [this] { ButtonJAClick(); });
    connect(ButtonNEIN, &QPushButton::clicked, this, [this] { ButtonNEINClick(); });

    // Runs last, once LizenzTextMemo exists.
    FormCreate();
}

void TSoftwareLizenzForm::FormCreate() {
    // Cleared first: if LizenzTextLaden throws, setPlainText is not reached and the box stays
    // empty instead of keeping older text.
    LizenzTextMemo->clear();
    // The loaded lines are joined with newlines into one text; for example, lines "A" and "B"
    // become "A\nB".
    Ausfuehren([this] { LizenzTextMemo->setPlainText(LizenzTextLaden().join(u'\n')); });
}

void TSoftwareLizenzForm::ButtonJAClick() {
    // a marker that cannot be written leaves the dialog open
    Ausfuehren([this] {
        LizenzAnnehmen();
        accept();
    });
}

void TSoftwareLizenzForm::ButtonNEINClick() {
    Ausfuehren([this] {
        // reject is called only after LizenzAblehnen has returned inside the same Ausfuehren call.
        LizenzAblehnen();
        reject();
    });
}
