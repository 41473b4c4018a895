#include "support/Bedienelemente.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QSet>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// QObject::receivers is protected; a pointer to it taken through a derived class is not
struct Empfaenger : QObject {
    using QObject::receivers;
};

int empfaenger(const QObject* o, const char* signal) {
    const auto f = &Empfaenger::receivers;
    return (o->*f)(signal);
}

bool eigenerName(const QString& name) { return !name.isEmpty() && !name.startsWith(QLatin1String("qt_")); }

// (a tool button connects its own pressed and released signals)
bool knopfVerbunden(const QAbstractButton* b) {
    return empfaenger(b, SIGNAL(clicked(bool))) + empfaenger(b, SIGNAL(toggled(bool))) > 0;
}

// menus and tool buttons connect themselves to the items they show: a new item put into the
// same places counts those connections
bool aktionVerbunden(QAction* a) {
    auto zaehlen = [](const QAction* x) {
        return empfaenger(x, SIGNAL(triggered(bool))) + empfaenger(x, SIGNAL(toggled(bool)));
    };
    // a toolbar makes a tool button of its own for the probe
    QList<QWidget*> orte;
    const QObjectList verbunden = a->associatedObjects();
    for (QObject* o : verbunden) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w) continue;
        if (qobject_cast<QToolButton*>(w) && verbunden.contains(w->parent()) && qobject_cast<QToolBar*>(w->parent()))
            continue;
        orte << w;
    }
    QAction probe;
    for (QWidget* w : orte) w->addAction(&probe);
    const int eigen = zaehlen(&probe);
    for (QWidget* w : orte) w->removeAction(&probe);
    return zaehlen(a) > eigen;
}

bool istLink(const QLabel* l) {
    return l->testAttribute(Qt::WA_SetCursor) && l->cursor().shape() == Qt::PointingHandCursor;
}

bool linkVerbunden(const QLabel* l) {
    return l->findChild<QObject*>(QStringLiteral("Klickverbindung"), Qt::FindDirectChildrenOnly) != nullptr ||
           empfaenger(l, SIGNAL(linkActivated(QString))) > 0;
}

// every action control: name -> connected
QHash<QString, bool> bedienelemente(QWidget* fenster) {
    QHash<QString, bool> e;
    auto eintragen = [&e](const QString& name, bool verbunden) {
        // one name for several controls: each must be connected
        e.insert(name, e.value(name, true) && verbunden);
    };
    QList<QAbstractButton*> knoepfe = fenster->findChildren<QAbstractButton*>();
    for (QAbstractButton* b : knoepfe) {
        if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b) ||
            b->objectName().startsWith(QLatin1String("qt_")))
            continue;
        if (auto* t = qobject_cast<QToolButton*>(b); t && (t->defaultAction() || t->menu())) continue;
        // a button without a name is listed by its caption, so it cannot slip through
        const QString name = b->objectName().isEmpty() ? QStringLiteral("(ohne Namen) ") + b->text() : b->objectName();
        eintragen(name, knopfVerbunden(b));
    }
    QSet<QAction*> aktionen;
    for (QAction* a : fenster->findChildren<QAction*>()) aktionen.insert(a);
    for (QWidget* w : fenster->findChildren<QWidget*>())
        for (QAction* a : w->actions()) aktionen.insert(a);
    for (QAction* a : fenster->actions()) aktionen.insert(a);
    for (QAction* a : std::as_const(aktionen)) {
        if (a->isSeparator() || a->menu() || !eigenerName(a->objectName())) continue;
        eintragen(a->objectName(), aktionVerbunden(a));
    }
    for (QLabel* l : fenster->findChildren<QLabel*>())
        if (istLink(l) && eigenerName(l->objectName())) eintragen(l->objectName(), linkVerbunden(l));
    return e;
}

}  // namespace

QStringList UnverbundeneBedienelemente(QWidget* fenster) {
    QStringList offen;
    const QHash<QString, bool> e = bedienelemente(fenster);
    for (auto it = e.cbegin(); it != e.cend(); ++it)
        if (!it.value()) offen << it.key();
    offen.sort();
    return offen;
}

void BedienelementePruefen(QWidget* fenster, const QStringList& nochOffen) {
    const QHash<QString, bool> e = bedienelemente(fenster);
    for (auto it = e.cbegin(); it != e.cend(); ++it)
        if (!it.value() && !nochOffen.contains(it.key()))
            ADD_FAILURE() << fenster->objectName().toStdString() << ": " << it.key().toStdString()
                          << " has no handler";
    for (const QString& n : nochOffen) {
        if (!e.contains(n))
            ADD_FAILURE() << fenster->objectName().toStdString() << ": the still-open list names " << n.toStdString()
                          << ", which is no button, menu item or link of the window";
        else if (e.value(n))
            ADD_FAILURE() << fenster->objectName().toStdString() << ": " << n.toStdString()
                          << " has a handler now; remove it from the still-open list";
    }
}
