#pragma once
// The monthly report "LOHNSTEUER, DB, DZ, KOMMUNALSTEUER": every employee's pay of the period,
// the totals, the base of the employer levies and the transfer list of wage tax, DB, DZ,
// municipal tax and, on request, the Vienna employer levy, with booking suggestions.
#include "reports/Berichtsoptionen.h"

#include <QString>
#include <cstdint>

// "DB, DZ und Kommunalsteuersätze dürfen nicht < 0 sein!"
QString LohnsteuerDBDZSatzNegativMeldung();

// Writes the report of the months vonMonat to bisMonat of jahr into the report work file.
// Cost centre from optionen.KostenstelleEdit (empty: all, and the monthly allowance applies),
// account legend with optionen.KontierungCheckBox. A negative rate: its message and an empty work
// file. A file in use: its message and a report of zeros. Each file is read once; damaged
// records raise the I/O or conversion error and leave the work file empty.
void BerichtLohnsteuerDBDZ(const QString& kennung, const QString& endung, std::int32_t vonMonat,
                           std::int32_t bisMonat, std::int32_t jahr, long double dbSatz, long double dzSatz,
                           long double kommSatz, long double wochen, long double anzahlDN, long double beitrag,
                           long double abzugWochen, bool dga, const Berichtsoptionen& optionen);
