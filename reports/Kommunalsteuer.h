#pragma once
// The yearly municipal tax declaration ("KOMMUNALSTEUER-ERKLÄRUNG"), with the Vienna employer
// levy table on request, and its FinanzOnline XML file with the package counter "PaketNr.dat".
#include "reports/Berichtsoptionen.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

// the addresses named in the declaration's head (settings of the program)
extern QString KommStFormulareAdresse;   // the finance ministry's forms page
extern QString KommStGemeindeAdresse;    // the statistics office's municipality look-up
extern QString KommStFinanzOnlineAdresse; // the FinanzOnline portal

// "Kommunalsteuersatz darf nicht 0 sein!"
QString KommStSatzNullMeldung();
// "Der Kommunalsteuersatz darf nicht negativ sein."
QString KommStSatzNegativMeldung();
// the message when a month could not be read and therefore no XML file was written
QString KommStXMLUnvollstaendigMeldung();
// "Für das Jahr 2016 gibt es keine Abrechnung[ für den Standort Nr. n]. Die XML-Datei zur
// Kommunalsteuererklärung wurde nicht erstellt."
QString KommStXMLKeineAbrechnungMeldung(std::int32_t jahr, std::int32_t standort);
// the question after the XML file was written (with "XML-Datei erstellen" ticked)
QString KommStXMLOrdnerFrage();

// Writes the declaration of January to December of jahr into the report work file, then (when
// every month could be read and the selected employees have a payroll record of jahr; else a
// message names the year) advances the package counter and writes the XML file.
// vonMonat and bisMonat play no part. standort 0: every employee and the employer's address,
// else the employees of that location and the location's head data. abgabe: the sixty values
// of the levy dialog (Edit1 to Edit60), used only with dga.
// Rate 0 or negative: its message, nothing written. A month whose files are in use: its message,
// zeros for the month, the report goes on and no XML file is written. Damaged records: the
// I/O or conversion error is raised and the work file stays empty.
void BerichtKommunalsteuererklaerung(const QString& kennung, const QString& endung, std::int32_t vonMonat,
                                     std::int32_t bisMonat, std::int32_t jahr, long double kommSatz, bool dga,
                                     const std::array<long double, 60>& abgabe, std::int32_t standort,
                                     const Berichtsoptionen& optionen);

// ---- the package counter and the XML file ---------------------------------------------------

// "PaketNr.dat"
QString PaketNrDateiname();
// Advances the counter shared by every employer, both editions and every user of the working
// folder: under an exclusive lock it reads the number (0 when the file is missing), adds 1 and
// replaces the file atomically. A content that is not a whole number raises the conversion
// error ("'%s' ist kein gültiger Integerwert") and leaves the file as it is; a lock that cannot
// be had within wartenMs milliseconds raises an error with a German message. The lock is the
// system's on "PaketNr.lck" and ends with its holder, so a program killed while it counted
// blocks nobody.
std::int32_t PaketNrWeiterzaehlen(int wartenMs = 10000);

// what goes into the XML file besides the counter and the clock
struct KommStXMLDaten {
    QString kennung;
    std::int32_t jahr = 0;
    std::int32_t standort = 0;
    long double bemessungsgrundlage = 0;  // the year's base
    long double steuer = 0;               // the year's tax
    QString gemeindekennziffer, plz, ort;
};

// "XML/" + kennung + "_KommSt" + year + location + ".XML"
QString KommStXMLDateiname(const QString& kennung, std::int32_t jahr, std::int32_t standort);
// The value written into an XML element: "&", "<" and ">" as entities. A text with a control
// character or a character outside ISO-8859-1 raises an error whose message names the field.
QString XMLWert(const QString& text, const QString& feld);
// Throws the same error for the head-data texts of d before anything is written.
void KommStXMLPruefen(const KommStXMLDaten& d);
// the 34 lines of the file in code page 1252 (ISO-8859-1 for every accepted character)
QByteArray KommStXMLInhalt(const KommStXMLDaten& d, std::int32_t paketNr);
// Creates the folder "XML" when missing, writes the file under a temporary name and renames it;
// with frage asks whether to open the folder and opens it through the shell.
void KommunalsteuerXMLSchreiben(const KommStXMLDaten& d, std::int32_t paketNr, bool frage);
