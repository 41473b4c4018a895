#pragma once
// The start assistant's content: six first steps, each with a heading, a text, a screenshot,
// a link and a video; its list text; the marker that switches it off; and where the main
// window places it and how it slides in.
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

// what a topic's link, picture or " Video sehen " does
enum class AssistentAktion {
    Nichts,
    Personaldaten,       // the main window's "Dienstnehmer und &Abrechnung"
    VideosFenster,       // the training videos window
    VideoDienstgeber,    // the video on creating an employer
    VideoDienstnehmer,   // the video on creating an employee
    VideoAbrechnung,     // the video on making a payroll
};

struct AssistentThema {
    const char* label;       // objectName of the topic label on the list page
    QString titel;           // its caption
    QString schritt;         // the step heading
    const char* bild;        // objectName of the picture, empty for none
    QSize bildGroesse;
    QString link;            // the link label's text
    AssistentAktion linkAktion;
    AssistentAktion videoAktion;  // Nichts: " Video sehen " is hidden
    QStringList zeilen;      // Memo1
    QStringList zeilen2;     // Memo2 (topic 1 only)
};

// topics 1 to 6 at index 0 to 5
const QList<AssistentThema>& AssistentThemen();
// a text box's content: each line followed by a line break and an empty line
QString AssistentMemoText(const QStringList& zeilen);
// the list page's text, set on every show
QString AssistentListenText();

// the marker file that keeps the welcome panel and the assistant away at start
inline const QString KeinStartAssistentDatei = QStringLiteral("keinStartAssistent.opt");
// writes it (created or replaced); a failing write raises the input/output error
void StartAssistentAbschalten();
inline const QString StartAssistentAbschaltenFrage =
    QStringLiteral("Wollen Sie den Assistenen beenden und auch später nicht mehr verwenden?");
inline const QString StartAssistentHinweis = QStringLiteral(
    "Sehen Sie für die ersten Schritte bitte den Start-Assistenten! Klicken Sie auf die einzelnen Punkte um "
    "Start-Infos zu erhalten. Klicken Sie hier zuerst auf [OK]:");

// Placement beside the main window. Main window: outer left, top and height, and the size of
// its client area; the assistant's client width and outer height.
struct AssistentPlatzEingabe {
    int hauptLinks = 0;
    int hauptOben = 0;
    int hauptHoehe = 0;
    int innenBreite = 0;
    int innenHoehe = 0;
    int breite = 297;
    int hoehe = 640;
    bool ersterStart = false;
};
struct AssistentPlatz {
    int oben = 0;
    int start = 0;       // the left edge it is shown at
    int ziel = 0;        // the target T at the main window's right edge
    QList<int> weg;      // the left edges of the slide, in order (empty: it stays at start)
};
AssistentPlatz AssistentPlatzBerechnen(const AssistentPlatzEingabe& e);
