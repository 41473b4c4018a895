#pragma once
// The employer "FIRMA" of the report tests: its texts, and its employee and payroll files in the
// working folder, written from records as a save writes them.
#include "store/Abrechnungsdatensatz.h"
#include "store/Personaldatensatz.h"

#include <QList>

void FirmenpersonalSchreiben(const QList<Personaldatensatz>& ps);
void FirmenabrechnungenSchreiben(const QList<Abrechnungsdatensatz>& as);

// employer FIRMA ("Firma Muster Bau GmbH, Ring 1, 1010 Wien") writing the work file "kalm.doc"
// as text (not for Excel); the other employer texts empty
void MusterfirmaEinrichten();
