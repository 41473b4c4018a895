#include "platform/Dialoge.h"

#include "platform/Fensterhilfen.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace {
FensterDialoge fensterDialoge;
Dialoge* aktuelleDialoge = &fensterDialoge;

QString titel() { return QApplication::applicationName(); }
}

Dialoge& dialoge() { return *aktuelleDialoge; }
void dialogeSetzen(Dialoge* d) { aktuelleDialoge = d ? d : &fensterDialoge; }

void FensterDialoge::Nachricht(const QString& text) {
    // the window that showed the box gets the focus back when it closes
    const FensterZurueckholen zurueck;
    QMessageBox box(QMessageBox::NoIcon, titel(), text, QMessageBox::Ok, zurueck.fenster());
    box.exec();
}

void FensterDialoge::Fehler(const QString& text) {
    // the window that showed the box gets the focus back when it closes
    const FensterZurueckholen zurueck;
    QMessageBox box(QMessageBox::Critical, titel(), text, QMessageBox::Ok, zurueck.fenster());
    box.exec();
}

namespace {
bool frage(const QString& text, bool standardJa) {
    // the window that showed the box gets the focus back when it closes
    const FensterZurueckholen zurueck;
    QMessageBox box(QMessageBox::Question, titel(), text, QMessageBox::NoButton, zurueck.fenster());
    QPushButton* ja = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    QPushButton* nein = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
    box.setDefaultButton(standardJa ? ja : nein);
    box.setEscapeButton(nein);
    box.exec();
    return box.clickedButton() == ja;
}
}  // namespace

bool FensterDialoge::Frage(const QString& text) { return frage(text, true); }

bool FensterDialoge::FrageStandardNein(const QString& text) { return frage(text, false); }

bool FensterDialoge::Eingabe(const QString& t, const QString& aufforderung, QString& wert, bool maskiert) {
    // the window that showed the box gets the focus back when it closes
    const FensterZurueckholen zurueck;
    QInputDialog dlg(zurueck.fenster());
    dlg.setWindowTitle(t);
    dlg.setLabelText(aufforderung);
    dlg.setTextValue(wert);
    dlg.setTextEchoMode(maskiert ? QLineEdit::Password : QLineEdit::Normal);
    dlg.setOkButtonText(QStringLiteral("OK"));
    dlg.setCancelButtonText(QStringLiteral("Abbrechen"));
    if (dlg.exec() != QDialog::Accepted) {
        wert.clear();
        return false;
    }
    wert = dlg.textValue();
    return true;
}
