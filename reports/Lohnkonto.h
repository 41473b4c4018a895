#pragma once
// The wage accounts ("Lohnkonten"): for every employee the stored monthly payroll values of a
// period in three tables with their sums, in the aligned layout or, with ExportFuerExcel, in
// the ";" layout. Mode 1 writes the company totals sheet instead.
#include "reports/Berichtsoptionen.h"

#include <QString>
#include <cstdint>

// Writes the wage accounts of the months vonMonat to bisMonat of jahr into the report work
// file; persNr 0: every employee, else only that one. modus 1: the company totals sheet of all
// selected employees (the rates DBedit and DZedit of the options), anything else the accounts.
// The payroll file is kennung + "." + endung; the employee file is the current employer's
// {Dienstgeberkennung}.PER. Each file is read once.
// A file that cannot be opened: "Abrechnungsdatei wird gerade verwendet" or "Personaldatei
// wird gerade verwendet" and an empty work file. A damaged file or a rate that is not a
// number: the I/O or conversion error is raised and the work file stays empty.
void BerichtLohnkonten(const QString& kennung, const QString& endung, std::int32_t vonMonat,
                       std::int32_t bisMonat, std::int32_t jahr, std::int32_t persNr, std::int32_t modus,
                       const Berichtsoptionen& optionen);
