#pragma once
// The contribution bases report ("BEITRAGSGRUNDLAGENNACHWEIS"): each employee's current-pay and
// special-payment contribution bases summed over a range of months, with company totals.
#include <QString>
#include <cstdint>

// Sums the bases of every payroll record of the months vonMonat to bisMonat of jahr (partial
// payrolls and deregistered employees included) and writes one line per employee whose sums
// are not 0. The payroll file is kennung + "." + endung, the employee file the current
// employer's {Dienstgeberkennung}.PER; each is read once.
// A file that cannot be opened: "Abrechnungsdatei wird gerade verwendet" or "Personaldatei
// wird gerade verwendet" and an empty work file, not a report of zero totals; a total too large
// to be stored raises the conversion error and the work file stays empty.
void BerichtBeitragsgrundlagen(const QString& kennung, const QString& endung, std::int32_t vonMonat,
                               std::int32_t bisMonat, std::int32_t jahr);
