#pragma once
// Automatic backup of an employer's record files into a new time-stamped folder, and the
// marker "stopAutoBackup.cfg" that switches it off.
#include <QDateTime>
#include <QString>

// the backup root from "AutoBackupPfad.cfg" (last ";"-separated segment; empty when missing);
// EAFehler when the file exists but cannot be read
QString AutoBackupWurzel();
// "AutoBackup/ZQ-" + {DG} + "-" + yyyyMMdd + "-" + hhmm + "-" + ss + two millisecond digits
QString AutoBackupOrdnerName(const QString& dienstgeber, const QDateTime& zeitpunkt);
// copies {DG}.PER/.ABR/.ADR/.STO/.KOR and "Lohnver.LOA" (each when present) into a new folder
// below the root; does nothing while "stopAutoBackup.cfg" exists. A failed backup shows its
// message and returns normally; only an unreadable "AutoBackupPfad.cfg" raises EAFehler.
void AutoBackupErstellen(const QString& dienstgeber);

// the switch of the Extras menu
bool AutoBackupAusgeschaltet();
// the caption of the menu item: the action a click will take
QString AutoBackupMenuText();
// deletes or (after the question) writes the marker, with its messages; returns the new caption
QString AutoBackupUmschalten();
