#include "support/Abrechnungsordner.h"

#include "payroll/Abrechnungsdaten.h"
#include "store/Abrechnungsdatensatz.h"
#include "store/Globale.h"

void Abrechnungsordner::SetUp() {
    Arbeitsordner::SetUp();
    Dienstgeberkennung = QStringLiteral("TEST");
    schreiben(QStringLiteral("TEST.ABR"), {});
    AbrechnungPuffer() = Abrechnungsdatensatz();
    AbrechnungGeladen = false;
}

void Abrechnungsordner::TearDown() {
    Dienstgeberkennung.clear();
    Arbeitsordner::TearDown();
}
