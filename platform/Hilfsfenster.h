#pragma once
// The calendar and the text viewer are windows of the program shell, above the other
// libraries. Windows of those libraries (employee window, calculators, report viewer, the
// wage-type code list) open them through these hooks, which the main window sets.
#include <QString>
#include <functional>

// a new calendar window, not modal
extern std::function<void()> KalenderHook;
// a new text viewer showing a text file of the working folder with its window caption
extern std::function<void(const QString& datei, const QString& titel)> HilfeTextHook;

// run the hook; without one (a window tested on its own) a message says so
void KalenderOeffnen();
void HilfeTextOeffnen(const QString& datei, const QString& titel);
