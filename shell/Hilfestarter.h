#pragma once
// Connects the main window's launchers of the start assistant and the training videos window
// (menu "&Hilfe", "Hilfe zu Elda", the toolbar, the employer box's links, the welcome panel)
// and sets the hook through which the employee window opens the videos window. Controls the
// window does not have are skipped.
class QMainWindow;

void AssistentUndVideosAnbinden(QMainWindow* haupt);

// "Hilfe zu Elda": the hint, then the training videos window
inline constexpr const char* EldaVideoHinweis =
    "Wählen Sie bitte im folgenden Fenster das Video >> elektronische Übermittlung ...";
