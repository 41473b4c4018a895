#include "support/PersFormOrdner.h"

#include "store/Globale.h"

void PersFormOrdner::SetUp() {
    zqTestApp();
    Arbeitsordner::SetUp();
    Dienstgeberkennung = QStringLiteral("DEMO");
    schreiben(QStringLiteral("DEMO.PER"), {});
    schreiben(QStringLiteral("DEMO.ABR"), {});
    form = std::make_unique<TPersForm>();
}

void PersFormOrdner::TearDown() {
    form.reset();
    Arbeitsordner::TearDown();
}
