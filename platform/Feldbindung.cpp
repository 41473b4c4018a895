#include "platform/Feldbindung.h"

#include "platform/Ereignis.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>

Feldbindung::Feldbindung(Feldmodell& modell, QObject* parent) : QObject(parent), m_(modell) {}

bool Feldbindung::binden(QWidget* w) {
    if (!w) return false;
    const QString name = w->objectName();
    if (!m_.feldVorhanden(name)) return false;
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        connect(e, &QLineEdit::textEdited, this, [this, name](const QString& t) {
            Ausfuehren([&] {
                m_.eingegeben(name, t);
                geaendert(name);
            });
        });
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        if (c->isEditable())
            connect(c->lineEdit(), &QLineEdit::textEdited, this, [this, name](const QString& t) {
                Ausfuehren([&] {
                    m_.eingegeben(name, t);
                    geaendert(name);
                });
            });
        // a choice runs its handlers also when the item was chosen before
        connect(c, &QComboBox::activated, this, [this, name, c](int i) {
            Ausfuehren([&] {
                m_.gewaehlt(name, c->itemText(i));
                geaendert(name);
            });
        });
    } else if (auto* k = qobject_cast<QCheckBox*>(w)) {
        connect(k, &QCheckBox::clicked, this, [this, name](bool an) {
            Ausfuehren([&] {
                m_.geklickt(name, an);
                geaendert(name);
            });
        });
    } else if (!qobject_cast<QLabel*>(w)) {
        return false;
    }
    gebunden_.insert(name, w);
    zeigen(name);
    return true;
}

void Feldbindung::zeigen(const QString& name, bool anfangZeigen) {
    QWidget* w = gebunden_.value(name);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        const QString t = m_.feldText(name);
        if (e->text() == t) return;
        const QSignalBlocker sperre(e);
        e->setText(t);
        if (anfangZeigen && !e->hasFocus()) e->setCursorPosition(0);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        const QString t = m_.feldText(name);
        const QSignalBlocker sperre(c);
        if (!c->isEditable()) {
            c->setCurrentIndex(c->findText(t));
        } else if (c->currentText() != t) {
            c->setEditText(t);
            if (anfangZeigen && !c->hasFocus()) c->lineEdit()->setCursorPosition(0);
        }
    } else if (auto* k = qobject_cast<QCheckBox*>(w)) {
        const QSignalBlocker sperre(k);
        k->setChecked(m_.feldAngehakt(name));
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        l->setText(m_.feldText(name));
    }
}

void Feldbindung::alleZeigen() {
    for (auto it = gebunden_.cbegin(); it != gebunden_.cend(); ++it) zeigen(it.key());
}

void Feldbindung::beiAenderung(const QString& name, std::function<void()> handler) {
    aenderung_[name].push_back(std::move(handler));
}

void Feldbindung::geaendert(const QString& name) {
    const auto it = aenderung_.constFind(name);
    if (it == aenderung_.cend()) return;
    // a copy: a handler may sign on further handlers
    const auto handler = *it;
    for (const auto& h : handler) h();
}

void Feldbindung::regelAnmelden(QWidget* w, std::function<bool()> regel) {
    if (!w) return;
    auto& regeln = verlassen_[w];
    if (regeln.empty()) w->installEventFilter(this);
    regeln.push_back(std::move(regel));
}

bool Feldbindung::eventFilter(QObject* o, QEvent* e) {
    if (e->type() != QEvent::FocusOut) return false;
    const auto grund = static_cast<QFocusEvent*>(e)->reason();
    // a message box or pop-up taking the activation is no leaving of the control
    if (grund == Qt::ActiveWindowFocusReason || grund == Qt::PopupFocusReason) return false;
    const auto it = verlassen_.constFind(o);
    if (it == verlassen_.cend()) return false;
    const auto regeln = *it;
    bool fehler = false, zurueck = false;
    for (const auto& regel : regeln) {
        bool weiter = true;
        if (!Ausfuehren([&] { weiter = regel(); })) fehler = true;
        else if (!weiter) zurueck = true;
    }
    auto* w = static_cast<QWidget*>(o);
    if (zurueck || fehler) w->setFocus(Qt::OtherFocusReason);
    // selected once the line edit's own focus-out handling, which deselects, is over
    if (zurueck)
        if (auto* edit = qobject_cast<QLineEdit*>(w)) QTimer::singleShot(0, edit, &QLineEdit::selectAll);
    return false;
}
