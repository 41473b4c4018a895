#pragma once
// The employee window's plausibility rules, side panels, help links and per-employee files,
// bound to its controls. TPersForm calls PersFormSeitenVerbinden once in its constructor.
#include <QString>
#include <functional>

class TPersForm;

void PersFormSeitenVerbinden(TPersForm* form);

// Shows a text file of the working folder in the text viewer with a caption; set by the main
// window. Empty: the file is opened with its registered program.
extern std::function<void(const QString& datei, const QString& titel)> PersFormTextdateiZeigen;

// the address of the contribution-group calculator the e-service question opens (a setting)
extern QString BeitragsgruppenrechnerAdresse;
