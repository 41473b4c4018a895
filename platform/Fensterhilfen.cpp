#include "platform/Fensterhilfen.h"

#include "platform/Ereignis.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>

QWidget* Besitzerfenster() { return QApplication::activeModalWidget(); }

void AnModalesFensterBinden(QWidget* fenster) {
    QWidget* modal = Besitzerfenster();
    if (!fenster || !modal || modal == fenster) return;
    for (QWidget* w = fenster->parentWidget(); w; w = w->parentWidget())
        if (w == modal) return;
    // a window under which the modal one lies cannot become its child
    for (QWidget* w = modal->parentWidget(); w; w = w->parentWidget())
        if (w == fenster) return;
    const Qt::WindowFlags flags = fenster->windowFlags();
    const bool sichtbar = fenster->isVisible();
    fenster->setParent(modal, flags | Qt::Window);
    if (sichtbar) fenster->show();
}

namespace {
class Klickverbindung : public QObject {
public:
    Klickverbindung(QLabel* label, std::function<void()> klick) : QObject(label), klick_(std::move(klick)) {
        setObjectName(QStringLiteral("Klickverbindung"));
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton &&
            o == parent()) {
            Ausfuehren(klick_);
            return true;
        }
        return false;
    }

private:
    std::function<void()> klick_;
};
}  // namespace

void KlickVerbinden(QLabel* label, std::function<void()> klick) {
    if (!label) return;
    label->setCursor(Qt::PointingHandCursor);
    new Klickverbindung(label, std::move(klick));
}
