#pragma once
// The month's payslips ("Lohn- / Gehaltsabrechnung") from the stored employee and payroll
// records, in the aligned text layout or, with ExportFuerExcel, in the ";" layout.
#include "reports/Berichtsoptionen.h"
#include <QString>
#include <cstdint>

// Writes the payslips of month vonMonat of jahr into the report work file. bisMonat other than
// vonMonat gives a message and only vonMonat is printed. persNr 0: every employee, else only
// that one. The payroll file is kennung + "." + endung; the employee file is the current
// employer's {Dienstgeberkennung}.PER. Each file is read once.
// A file that cannot be opened: "Personaldatei wird gerade verwendet" or "Abrechnungsdatei
// wird gerade verwendet" and an empty work file. ZeilenEdit outside 0 to 99 or not a number,
// a damaged record: the conversion or I/O error is raised and the work file stays empty.
void BerichtLohnabrechnung(const QString& kennung, const QString& endung, std::int32_t vonMonat,
                           std::int32_t bisMonat, std::int32_t jahr, std::int32_t persNr,
                           const Berichtsoptionen& optionen);
