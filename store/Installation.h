#pragma once
// Settings of the installation that no record file holds: the maker's web address (update
// notices, footer of printed reports and PDF files, the PDF-printer page) and the name of the
// firm or person the installation belongs to (footer). They are read from the [Installation]
// group of InstallationsDatei() (keys "Webadresse" and "Programminhaber"); the defaults name no
// real site or firm.
#include <QString>

extern QString HerstellerWebadresse;
extern QString Programminhaber;

// The maker's mail addresses (support, orders, office: "SupportMail", "VertriebMail",
// "BueroMail") and the addresses of outside services the main window opens ("EldaOnline",
// "Formularsuche", "SozDok"); each a key of the same group, an empty value keeping the default.
extern QString HerstellerSupportMail;
extern QString HerstellerVertriebMail;
extern QString HerstellerBueroMail;
extern QString EldaOnlineAdresse;
extern QString FormularsucheAdresse;
extern QString SozDokAdresse;

// the defaults of both values
QString HerstellerWebadresseVorgabe();
QString ProgramminhaberVorgabe();

// "<user's configuration folder>/Kalmora/installation.ini"; empty when there is none
QString InstallationsDatei();
// takes the values of the file (a missing file or key keeps the value)
void InstallationLaden(const QString& datei = InstallationsDatei());

// The folder of the files shipped with the program (licence text, code lists, pictures): beside
// the program in the build tree, "<prefix>/share/<package>" when the program is installed into
// "<prefix>/bin"
QString MitgelieferteDateienOrdner();
// the same for a program in programmordner (testable without an application object)
QString MitgelieferteDateienOrdner(const QString& programmordner);
