#pragma once
// The month's transfer list with the booking list behind it (modus 0), or the work and wage
// confirmation of one employee (modus 1), from the stored employee and payroll records.
#include "reports/Berichtsoptionen.h"
#include "store/Abrechnungsdatensatz.h"
#include <QString>
#include <cstdint>

// Writes the report of month vonMonat of jahr into the report work file. bisMonat other than
// vonMonat gives a message and only vonMonat is reported. persNr 0: every employee, else only
// that one; kostenstelle 0: every record, else only the records of that cost centre.
// The payroll file is kennung + "." + endung; the employee file is the current employer's
// {Dienstgeberkennung}.PER. Each file is read once. Reads LohnartenDetailCheckBox and
// KontierungCheckBox of the options; the IBAN subtotals follow the edition.
// A file that cannot be opened: "Personaldatei wird gerade verwendet" or "Abrechnungsdatei
// wird gerade verwendet" and an empty work file. A damaged record (a wage-type slot that is
// not a number, a sum too large to be stored): the conversion error is raised and the work
// file stays empty.
void BerichtUeberweisungsliste(const QString& kennung, const QString& endung, std::int32_t vonMonat,
                               std::int32_t bisMonat, std::int32_t jahr, std::int32_t persNr,
                               std::int32_t kostenstelle, std::int32_t modus, const Berichtsoptionen& optionen);

// The records the transfer list takes of the employees it lists: months vonMonat to bisMonat of
// jahr, and only cost centre kostenstelle unless it is 0. The SEPA transfer file takes the same.
bool UeberweisungSatzGewaehlt(const Abrechnungssicht& satz, std::int32_t vonMonat, std::int32_t bisMonat,
                              std::int32_t jahr, std::int32_t kostenstelle);
