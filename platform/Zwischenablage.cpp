#include "platform/Zwischenablage.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {
Zwischenablage* aktuell = nullptr;
}

Zwischenablage& zwischenablage() {
    static SystemZwischenablage s;
    return aktuell ? *aktuell : s;
}

void zwischenablageSetzen(Zwischenablage* z) { aktuell = z; }

void SystemZwischenablage::setzen(const QString& text) {
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) app->clipboard()->setText(text);
}

QString SystemZwischenablage::text() const {
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return app->clipboard()->text();
    return {};
}
