#include "support/DruOptOrdner.h"

#include "store/Globale.h"

void DruOptOrdner::SetUp() {
    Arbeitsordner::SetUp();
    zqTestApp();
    Dienstgeberkennung = QStringLiteral("FIRMA1");
    LetzterAbrechnungsmonat = 0;
    form = std::make_unique<TDruOptForm>();
}

void DruOptOrdner::TearDown() {
    form.reset();
    Arbeitsordner::TearDown();
}
