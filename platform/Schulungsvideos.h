#pragma once
// The training videos shipped in the folder "S-Videos" of the working folder, and the training
// videos window. The window belongs to the program shell; windows of the lower libraries (the
// employee window) open it through SchulungsVideosHook, which the main window sets.
#include <QString>
#include <functional>

enum class Schulungsvideo {
    DienstgeberAnlegen,
    DienstnehmerAnlegen,
    AbrechnungErstellen,
    Ueberweisungsliste,
    Beitragsnachweisung,
    EldaUebermittlung,
    LohnsteuerDBDZ,
    JahreslohnzettelPapier,
    JahreslohnzettelElektronisch,
    Kommunalsteuererklaerung,
};

// the video's file, relative to the working folder ("S-Videos\...")
QString SchulungsvideoDatei(Schulungsvideo v);
// opens the video with its registered player; a missing file gives a message naming it
void SchulungsvideoStarten(Schulungsvideo v);

// documents the video links stand beside
inline const QString HandbuchDatei = QStringLiteral("ZQ_Handbuch.pdf");
inline const QString VersichertenMeldungDatei = QStringLiteral("HTML\\VersichertenMeldungElda.pdf");

// shows the training videos window, not modal
extern std::function<void()> SchulungsVideosHook;
// runs the hook; without one (a window tested on its own) a message says so
void SchulungsVideosOeffnen();
