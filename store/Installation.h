#pragma once
// Settings of the installation that no record file holds: the maker's web address (update
// notices, footer of printed reports and PDF files, the PDF-printer page) and the name of the
// firm or person the installation belongs to (footer). They are read from the [Installation]
// group of InstallationsDatei() (keys "Webadresse" and "Programminhaber"); the defaults name no
// real site or firm.
#include <QString>

extern QString HerstellerWebadresse;
extern QString Programminhaber;

// the defaults of both values
QString HerstellerWebadresseVorgabe();
QString ProgramminhaberVorgabe();

// "<user's configuration folder>/Kalmora/installation.ini"; empty when there is none
QString InstallationsDatei();
// takes the values of the file (a missing file or key keeps the value)
void InstallationLaden(const QString& datei = InstallationsDatei());
