#include "reports/TDGAdatenForm.h"

#include "platform/Ereignis.h"
#include "platform/Fensterhilfen.h"
#include "platform/Shell.h"
#include "reports/DGAdaten.h"
#include "reports/DruOptFenster.h"
#include "reports/DruckOptionen.h"
#include "store/Globale.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

QString DGAInfoAdresse = QStringLiteral("https://www.wien.gv.at/amtshelfer/finanzen/abgaben/dienstgeberabgabe.html");
QString DGAErklaerungAdresse = QStringLiteral("https://www.wien.gv.at/erkl0817/public/AdvPrSrv.asp?Layout=eDienst");

namespace {

enum class Art { Label, Link, Edit, Button };

struct Steuerelement {
    QString name;
    Art art;
    int x, y, b, h;
    QString text;
    QString hinweis;
};

const char* const Monate[12] = {"Jänner", "Februar", "März",      "April",   "Mai",      "Juni",
                                "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
const int SpalteX[5] = {100, 200, 300, 400, 500};
constexpr int ErsteZeile = 92;
constexpr int Zeilenhoehe = 25;

QString U(const char* s) { return QString::fromUtf8(s); }

// the window's controls; the sixty edits column by column, so month m of column c is
// Edit(12 x (c - 1) + m)
QList<Steuerelement> steuertabelle() {
    const QString beitragHinweis = U("pro Dienstverhältnis und angefangener Woche");
    const QString abzugHinweis =
        U("abzüglich Wochen für die DGA entfällt (z.B. DN erst in der 3. Woche eigestellt...)");
    QList<Steuerelement> t = {
        {QStringLiteral("Label24"), Art::Label, 12, 8, 420, 20, {}, {}},
        {QStringLiteral("Label19"), Art::Link, 12, 30, 420, 18, U("Informationen zur Dienstgeberabgabe: www.wien.gv.at"),
         U("klicken Sie um den Link zu öffnen")},
        {QStringLiteral("Label22"), Art::Link, 440, 30, 200, 18, U("Online-Dienstgeberabgabeerklärung"),
         U("klicken Sie um den Link zu öffnen")},
        {QStringLiteral("Label20"), Art::Label, 300, 52, 140, 18, U("seit 1.6.2012 EUR 2"),
         U("tragen Sie den neuen Wert in das Feld \"Beitrag\" ein")},
        {QStringLiteral("Label1"), Art::Label, SpalteX[0], 52, 96, 18, U("Anzahl der befreiten"), {}},
        {QStringLiteral("Label2"), Art::Label, SpalteX[0], 70, 96, 18, U("Dienstverhältnisse"), {}},
        {QStringLiteral("Label3"), Art::Label, SpalteX[1], 52, 96, 18, U("Anzahl Abgabepfl."), {}},
        {QStringLiteral("Label4"), Art::Label, SpalteX[1], 70, 96, 18, U("Dienstverhältnisse"), {}},
        {QStringLiteral("Label5"), Art::Label, SpalteX[2], 70, 96, 18, U("Beitrag/DN/WO"), beitragHinweis},
        {QStringLiteral("Label6"), Art::Label, SpalteX[3], 70, 96, 18, U("Wochen/Monat"), {}},
        {QStringLiteral("Label7"), Art::Label, SpalteX[4], 70, 96, 18, U("Abzug Wochen"), abzugHinweis},
    };
    for (int m = 1; m <= 12; ++m)
        t.append({QStringLiteral("MonatLabel%1").arg(m), Art::Label, 12, ErsteZeile + (m - 1) * Zeilenhoehe + 3, 84, 18,
                  U(Monate[m - 1]), {}});
    const QString hinweise[5] = {{}, {}, beitragHinweis, {}, abzugHinweis};
    for (int c = 1; c <= 5; ++c)
        for (int m = 1; m <= 12; ++m)
            t.append({QStringLiteral("Edit%1").arg(DGAdaten::feldNr(c, m)), Art::Edit, SpalteX[c - 1],
                      ErsteZeile + (m - 1) * Zeilenhoehe, 80, 22, {}, hinweise[c - 1]});
    t.append({QStringLiteral("weiterButton"), Art::Button, 500, ErsteZeile + 12 * Zeilenhoehe + 8, 80, 26, U("&OK"), {}});
    return t;
}

// the dialog the program's hooks lead to (the newest)
TDGAdatenForm* instanz = nullptr;

int editNr(const QString& name) {
    return name.startsWith(u"Edit") ? name.mid(4).toInt() : 0;
}

}  // namespace

TDGAdatenForm::TDGAdatenForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DGAdatenForm"));
    setWindowTitle(QStringLiteral("  DGA-Daten erfassen"));
    aufbauen();
    setFixedSize(620, ErsteZeile + 12 * Zeilenhoehe + 70);
    instanz = this;
    DGAdatenGrid().geaendert = [this] { anzeigen(); };
    DGAdatenDialog = [this] { ModalZeigen(); };
    anzeigen();
}

TDGAdatenForm::~TDGAdatenForm() {
    if (instanz != this) return;
    instanz = nullptr;
    DGAdatenDialog = nullptr;
    DGAdatenGrid().geaendert = nullptr;
}

void TDGAdatenForm::aufbauen() {
    for (const Steuerelement& s : steuertabelle()) {
        QWidget* w = nullptr;
        switch (s.art) {
        case Art::Label:
        case Art::Link: {
            auto* l = new QLabel(s.text, this);
            if (s.art == Art::Link) {
                l->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
                if (s.name == u"Label19") KlickVerbinden(l, [this] { Label19Click(); });
                else KlickVerbinden(l, [this] { Label22Click(); });
            }
            w = l;
            break;
        }
        case Art::Edit: {
            auto* e = new QLineEdit(this);
            const int nr = editNr(s.name);
            connect(e, &QLineEdit::textEdited, this, [this, nr](const QString& t) {
                Ausfuehren([&] { DGAdatenGrid().setzeText(nr, t); });
            });
            w = e;
            break;
        }
        case Art::Button: {
            auto* b = new QPushButton(s.text, this);
            b->setDefault(true);
            b->setAutoDefault(true);
            connect(b, &QPushButton::clicked, this, [this] { weiterButtonClick(); });
            w = b;
            break;
        }
        }
        w->setObjectName(s.name);
        w->setGeometry(s.x, s.y, s.b, s.h);
        if (!s.hinweis.isEmpty()) w->setToolTip(s.hinweis);
        w->setProperty("zqHinweis", s.hinweis);
        w->installEventFilter(this);
        steuer_.insert(s.name, w);
    }
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setGeometry(0, ErsteZeile + 12 * Zeilenhoehe + 44, 620, 24);
}

void TDGAdatenForm::anzeigen() {
    const DGAdaten& g = DGAdatenGrid();
    for (int nr = 1; nr <= DGAdaten::Anzahl; ++nr) {
        auto* e = static_cast<QLineEdit*>(steuer(QStringLiteral("Edit%1").arg(nr)));
        if (e->text() == g.text(nr)) continue;
        const QSignalBlocker sperre(e);
        const int cursor = e->cursorPosition();
        e->setText(g.text(nr));
        if (e->hasFocus()) e->setCursorPosition(std::min(cursor, int(e->text().size())));
    }
}

void TDGAdatenForm::FormShow() {
    static_cast<QLabel*>(steuer(QStringLiteral("Label24")))->setText(DGAdaten::Label24Text());
    const QString jahr = DruOptForm ? DruOptForm->text(QStringLiteral("AbfrageJahrEdit")) : QString();
    DGAdatenGrid().laden(Dienstgeberkennung, jahr);
    anzeigen();
}

void TDGAdatenForm::ModalZeigen() {
    FormShow();
    exec();
}

void TDGAdatenForm::weiterButtonClick() {
    Ausfuehren([this] {
        DGAdatenGrid().speichern(Dienstgeberkennung);
        accept();
    });
}

void TDGAdatenForm::Label19Click() {
    Ausfuehren([] { shell().Oeffnen(DGAInfoAdresse); });
}

void TDGAdatenForm::Label22Click() {
    Ausfuehren([] { shell().Oeffnen(DGAErklaerungAdresse); });
}

void TDGAdatenForm::FeldVerlassen(const QString& name) {
    const int nr = editNr(name);
    if (nr < DGAdaten::feldNr(3, 1) || nr > DGAdaten::feldNr(3, 3) || verlassenLaeuft_) return;
    verlassenLaeuft_ = true;
    Ausfuehren([&] { DezimalPruefen(DGAdatenGrid().text(nr)); });
    verlassenLaeuft_ = false;
}

bool TDGAdatenForm::eventFilter(QObject* o, QEvent* e) {
    const QString name = o->objectName();
    if (e->type() == QEvent::FocusIn) {
        const QString hinweis = o->property("zqHinweis").toString();
        if (hinweis.isEmpty()) StatusBar1->clearMessage();
        else StatusBar1->showMessage(QStringLiteral("Hinweis: ") + hinweis);
    } else if (e->type() == QEvent::FocusOut) {
        // a message box taking the activation is no leaving of the field
        const auto grund = static_cast<QFocusEvent*>(e)->reason();
        if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason) FeldVerlassen(name);
    }
    return QDialog::eventFilter(o, e);
}
