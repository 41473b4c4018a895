#pragma once
// The four employee lists printed straight from the employee file: the master-data sheet per
// employee, the pay-rate list, an address page per employee and the SV numbers with birth dates.
#include <QString>

// Each reads the employee file kennung + "." + endung once, in file order (deregistered
// employees included), and writes its list into the report work file. A file that cannot be
// opened: "Personaldatei wird gerade verwendet" and an empty work file; an I/O error while
// reading raises the error and the work file stays empty.
void ListeDienstnehmerDaten(const QString& kennung, const QString& endung);
void ListeLohnGehalt(const QString& kennung, const QString& endung);
void ListeDienstnehmerAdressen(const QString& kennung, const QString& endung);
// an employee file without records gives a single empty line
void ListeDienstnehmerGeburtsdaten(const QString& kennung, const QString& endung);
