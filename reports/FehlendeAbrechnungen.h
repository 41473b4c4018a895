#pragma once
// The check for employees without a payroll record in a period: a list in the report work
// file and a question whether to show it.
#include <QString>
#include <cstdint>

// aufruf: 0 before a report (dispatcher), 1 from the employee window.
// Returns false when the employee or payroll file could not be opened ("Personaldatei wird
// gerade verwendet" / "Abrechnungsdatei wird gerade verwendet" was shown, the work file is
// empty and nothing is claimed about the records); true otherwise.
bool PruefeFehlendeAbrechnungen(const QString& kennung, const QString& endung, std::int32_t vonMonat,
                                std::int32_t bisMonat, std::int32_t jahr, std::int32_t persNr,
                                std::int32_t aufruf);

// "5/2016" or "1-12/2016"
QString ZeitraumText(std::int32_t vonMonat, std::int32_t bisMonat, std::int32_t jahr);

// The employee window's check button (SpeedButton19): with both the month and the year box
// filled, the check for that month of all employees (Aufruf 1); otherwise "Wählen Sie bitte
// vorher einen Abrechnungszeitraum aus!". A text that is no number raises the conversion error.
void FehlendeAbrechnungenImMonatPruefen(const QString& monatText, const QString& jahrText);
