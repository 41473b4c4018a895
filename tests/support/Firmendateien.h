#pragma once
// The employer "FIRMA"'s employee and payroll files in the working folder, written from records
// as a save writes them.
#include "store/Abrechnungsdatensatz.h"
#include "store/Personaldatensatz.h"

#include <QList>

void FirmenpersonalSchreiben(const QList<Personaldatensatz>& ps);
void FirmenabrechnungenSchreiben(const QList<Abrechnungsdatensatz>& as);
