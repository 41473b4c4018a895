#pragma once
// The controls of a window that promise an action, and whether a handler is connected to each:
// push and tool buttons, menu and toolbar items, and link labels (labels that show the
// pointing-hand cursor). Check boxes, edits and lists hold state that the commands read; they
// are not walked.
#include <QStringList>

class QWidget;

// objectNames of the window's action controls that have no handler, sorted
QStringList UnverbundeneBedienelemente(QWidget* fenster);

// Fails the test for every action control without a handler that is not in `nochOffen`, and
// for every name in `nochOffen` that has a handler by now or names no control of the window
// (the list is then out of date: remove the name).
void BedienelementePruefen(QWidget* fenster, const QStringList& nochOffen);
