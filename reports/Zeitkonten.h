#pragma once
// The hours report ("Dienstnehmer-Zeiten") and the holiday and time accounts ("Urlaubs- und
// Zeitkonten") of every employee, a page each, from the stored employee and payroll records.
#include <QString>
#include <cstdint>

// The hours of every payroll record of the months vonMonat to bisMonat of jahr, per employee
// (deregistered ones included) with column sums. The payroll file is kennung + "." + endung,
// the employee file the current employer's {Dienstgeberkennung}.PER; each is read once.
// A file that cannot be opened: "Abrechnungsdatei wird gerade verwendet" or "Personaldatei
// wird gerade verwendet" and an empty work file; an I/O error while reading raises the error and
// the work file stays empty.
void BerichtDienstnehmerZeiten(const QString& kennung, const QString& endung, std::int32_t vonMonat,
                               std::int32_t bisMonat, std::int32_t jahr);

// The holiday and time accounts of jahr: the opening balance from the earlier years' monthly
// changes, the month lines of jahr and the total. The months passed are not used; persNr 0
// means every employee, else only that one. Files and errors as above.
void BerichtUrlaubsZeitkonto(const QString& kennung, const QString& endung, std::int32_t vonMonat,
                             std::int32_t bisMonat, std::int32_t jahr, std::int32_t persNr);
