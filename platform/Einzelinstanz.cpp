#include "platform/Einzelinstanz.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

QString EinzelinstanzOrdner() {
    QString ordner = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (ordner.isEmpty() || !QDir(ordner).exists()) ordner = QDir::tempPath();
    return ordner;
}

namespace {
// the title may hold characters a file name cannot
QString dateiname(const QString& name) {
    QString s;
    for (QChar c : name) s += (c == u'/' || c == u'\\' || c.unicode() < 0x20) ? QChar(u'_') : c;
    if (s.isEmpty() || s.startsWith(u'.')) s.prepend(u'_');
    return s + QStringLiteral(".lock");
}
}

SperrdateiEinzelinstanz::SperrdateiEinzelinstanz(const QString& name, const QString& ordner)
    : pfad_(QDir(ordner.isEmpty() ? EinzelinstanzOrdner() : ordner).filePath(dateiname(name))) {}

SperrdateiEinzelinstanz::~SperrdateiEinzelinstanz() { freigeben(); }

bool SperrdateiEinzelinstanz::belegen() {
    if (sperre_ && sperre_->isLocked()) return true;
    sperre_ = std::make_unique<QLockFile>(pfad_);
    // no age limit: a running copy holds the guard however long it runs; a lock whose
    // process is gone (crash) is recognised by its process id and taken over
    sperre_->setStaleLockTime(0);
    return sperre_->tryLock(0);
}

void SperrdateiEinzelinstanz::freigeben() {
    if (sperre_) sperre_->unlock();
    sperre_.reset();
}
