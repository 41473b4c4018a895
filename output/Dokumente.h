#pragma once
// The scanned documents of the current employer: files in its documents folder
// "ZQ-DOKUMENTE_" + {DG}, named after the employee's personnel number with any extension.
// Documents are only ever opened with their registered program (Shell::Oeffnen), never
// started, and every path stays inside the folder.
#include <QString>
#include <QStringList>

QString KeinDokumentMeldung();        // "Kein Dokument mit dieser Personalnummer verfügbar!"
QString DokumentWaehlenMeldung();     // "Selektieren Sie bitte zuerst ein Dokument!"
// a file of the folder that is not a document that can be opened (a program, a folder, a link
// leading out of the folder)
QString DokumentNichtOeffnenMeldung(const QString& name);

// the preferred types offered in the window, in order
const QStringList& DokumentTypen();
// the extensions tried after the preferred type, in order
const QStringList& DokumentEndungen();

// the part of the path after its last "\" (or "/"); the whole text when it holds none
QString DateiNameOhnePfad(const QString& pfad);

// the documents folder of the current employer, absolute
QString DokumentenordnerPfad();

// A document number is digits only; a type is letters and digits only.
bool DokumentNummerGueltig(const QString& nummer);
bool DokumentTypGueltig(const QString& typ);

// The document of a personnel number: the preferred type first, then the extensions of the
// list; letter case of the extension does not matter. The name within the folder, empty when
// there is none (also for a number or type that breaks the rules above: such a type is passed
// over, such a number finds nothing).
QString DokumentSuchen(const QString& nummer, const QString& typ);

// the names of the folder's files, sorted without regard to case; empty when the folder is
// missing or cannot be read
QStringList DokumentListe();

// Opens the document of the number: the document found is opened, else KeinDokumentMeldung().
void BelegOeffnen(const QString& nummer, const QString& typ);
// Opens a file of the folder by its name. A name with a folder part, one that leaves the
// folder or names no plain file, or a program: DokumentNichtOeffnenMeldung and nothing opened.
// The shell's own result is not examined.
void DokumentOeffnen(const QString& name);
// Opens the folder in the file manager ("explorer.exe" with the folder's path).
void DokumentenordnerOeffnen();

// "LOGO (für Berichte) bearbeiten" of the main window and the viewer: the hints, then LOGO.bmp
// with its registered program
void LogoBearbeiten();
