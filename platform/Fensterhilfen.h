#pragma once
// Small window services every window uses.
#include <functional>

class QLabel;
class QWidget;

// Qt blocks the input of every window outside the modal window in front. A window opened while
// a modal window is open (the options window and the viewer from the employee window, the
// calculators) therefore becomes a child window of that modal window, so it takes input.

// the modal window in front; nullptr when none is open
QWidget* Besitzerfenster();
// makes the top-level window `fenster` a child window of the modal window in front, unless no
// modal window is open or `fenster` already lies under it; call before showing
void AnModalesFensterBinden(QWidget* fenster);

// A link label: a click on it runs `klick` through the event wrapper. The label shows the
// pointing-hand cursor; its connection is the label's child named "Klickverbindung".
void KlickVerbinden(QLabel* label, std::function<void()> klick);
