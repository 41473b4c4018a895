#pragma once
// What the report writers read from the report options window, taken as a snapshot by the
// dispatcher, so writers never touch window controls and run headless.
// Field names follow the controls they come from.
#include <QString>

struct Berichtsoptionen {
    // "Zeilen vor/nach Adresse": empty lines around the address of a payslip (text as entered;
    // the payslip writer accepts 0 to 99)
    QString ZeilenEdit = QStringLiteral("6");
    // "Export für Excel" (CheckBox1): the ";" layout of the writers
    bool ExportFuerExcel = false;
    // "für Personal Nr." (nurEinePersNrEdit): empty = all employees
    QString nurEinePersNrEdit;
};
