#pragma once
// The report output: the work file writer, the viewer's lines and copies, and the viewer.
#include "output/BerichtText.h"
#include "output/Berichtskopien.h"

#include <QString>

// ---- the viewer (defined with the window in TDruckShowForm.cpp) ------------------------------
class TDruckShowForm;
// the newest viewer; nullptr before the first one
extern TDruckShowForm* DruckShowForm;

// Converts the current work file, writes its copies and opens a new viewer that lists it
// (the newest viewer). Returns the new viewer, or nullptr when the work file exists but cannot
// be read or a copy could not be written (a message said what happened; an unreadable work file
// leaves the copies as they were). Needs a QApplication.
TDruckShowForm* ZeigeBericht();
// As ZeigeBericht, then sets the new viewer's list font size and the text of its size box
// (the dispatcher: 10 / "10" for most reports, 8 / "7" for the wage accounts).
TDruckShowForm* ZeigeBericht(int listenSchriftgrad, const QString& schriftgradText);
TDruckShowForm* ZeigeBericht(int schriftgrad);
// closes a viewer (hides it; viewers are freed when the program ends)
void BerichtAnzeigeSchliessen(TDruckShowForm* f);
