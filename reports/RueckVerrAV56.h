#pragma once
// The bases of the refund for marginal employees (C14 and five hidden rows) as the dialog
// "Rückverrechnung geringf. DN C14" holds them: twelve texts, "0" at start, kept for the run.
// The contribution statement reads them as they stand and never changes them.
#include <QString>
#include <QStringList>

// the twelve edits in the dialog's order: current and special-payment base per row
extern const QStringList RueckVerrAV56Felder;
// the text of one of them ("0" until the dialog changes it); empty for an unknown name
QString RueckVerrAV56Text(const QString& feld);
void RueckVerrAV56TextSetzen(const QString& feld, const QString& text);
// all twelve back to "0" (tests)
void RueckVerrAV56Zuruecksetzen();
