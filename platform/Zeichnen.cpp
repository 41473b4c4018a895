#include "platform/Zeichnen.h"

#include <QThreadPool>

void ZeichenhelferStarten() {
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setMaxThreadCount(1);
    pool->setExpiryTimeout(-1);
    // the helper's thread is made here and then waits for work
    pool->start([] {});
}
