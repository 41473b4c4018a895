#pragma once
// Employers: the list, create, select and delete. An employer is the set of files whose names
// begin with its short name (Dienstgeberkennung); its payroll file {DG}.ABR makes it appear in
// the list. The commands of the employer dialog run here headless; the dialog only shows them.
#include <QString>
#include <QStringList>
#include <functional>

// results of DienstgeberAnlegen
constexpr int DienstgeberAngelegt = 0;
constexpr int DienstgeberExistiertBereits = 1;

// The short name becomes part of every file name of the employer and is handed to companion
// programs: 1 to 8 characters of A-Z, a-z, 0-9, ä ö ü Ä Ö Ü ß and "_" (so never a ".", "-",
// path separator, blank or control character).
bool KennungGueltig(const QString& kennung);

// Creates the employer's missing files: {DG}.ADR with the default employer record, {DG}.PER and
// {DG}.ABR empty, each on the disk before the next; files that exist keep their records. When
// all three exist already: "Ein Dienstgeber mit diesem Namen existiert bereits!" and
// DienstgeberExistiertBereits (an employer whose creation was cut short is finished instead).
// Otherwise Dienstgeberkennung := kennung, "Der Dienstgeber " + kennung + ". wurde angelegt und
// zur Bearbeitung ausgewählt" and DienstgeberAngelegt.
// A name that breaks KennungGueltig raises LohnFehler before anything is touched; a file that
// cannot be created raises EAFehler.
int DienstgeberAnlegen(const QString& kennung);

// "ZQ-DOKUMENTE_" + kennung, the scanned documents folder in the working folder
QString Dokumentenordner(const QString& kennung);
// creates the documents folder of the employer when it is missing; EAFehler when that fails
void DokumentenordnerAnlegen(const QString& kennung);

// The employer list: the names of the files of the working folder whose extension is ".ABR"
// without regard to case, sorted without regard to case. Files whose name is no valid short
// name are left out.
QStringList DienstgeberListe();

// Messages of the employer dialog
namespace DienstgeberMeldung {
inline const QString NameFehlt = QStringLiteral("Bitte geben Sie einen Namen für den neuen Dienstgeber ein!");
inline const QString PunktBeimTippen = QStringLiteral("Punkte und Sonderzeichen im Dienstgeber-Namen nicht erlaubt!");
inline const QString Punkt = QStringLiteral("Punkte und Sonderzeichen im Firma-Namen nicht erlaubt!");
inline const QString ZuLang = QStringLiteral("Dienstgeber-Name maximal 8 Zeichen!");
inline const QString Existiert = QStringLiteral("Ein Dienstgeber mit diesem Namen existiert bereits!");
inline const QString JetztBearbeiten = QStringLiteral("Wollen Sie jetzt gleich die Daten des neuen Dienstgebers bearbeiten?");
inline const QString NichtSelektiert = QStringLiteral("Bitte selektieren Sie vorher einen Dienstgeber");
inline const QString DemoLoeschen = QStringLiteral("DEMO-Dienstgeber kann nicht gelöscht werden!");
inline const QString AktuellenLoeschen = QStringLiteral("Derzeit ausgewählter Dienstgeber kann nicht gelöscht werden!");
// selecting an employer without its employer file {DG}.ADR
inline QString Unvollstaendig(const QString& kennung) {
    return QStringLiteral("Der Dienstgeber ") + kennung + QStringLiteral(" ist nicht vollständig angelegt: "
                                                                         "die Dienstgeber-Daten (Datei ") +
           kennung + QStringLiteral(".ADR) fehlen. Legen Sie ihn bitte unter \"neuen Dienstgeber anlegen\" mit "
                                    "der Kurzbezeichnung ") +
           kennung + QStringLiteral(" noch einmal an; seine Dienstnehmer und Abrechnungen bleiben erhalten.");
}
}  // namespace DienstgeberMeldung

// true when the text typed as a new short name should show the warning
// DienstgeberMeldung::PunktBeimTippen (a "." or another character the rule does not allow)
bool KennungEingabeWarnen(const QString& eingabe);

// What the dialog does around the commands: show the current short name in its label and in
// the main window, and open the employer data window.
// Each may be empty.
struct DienstgeberOberflaeche {
    std::function<void()> kennungAnzeigen;       // Label4 and the main window's DienstgeberLabel
    std::function<void()> datenBearbeiten;       // a new TAdresseForm, modal
    std::function<void()> schliessen;            // close the dialog (at the documented moment)
};

// The create command ("&Anlegen") with the typed name. Returns true when the dialog closed
// (a new employer was created). A refused name leaves everything as it was. When the settings
// cannot be saved after the switch, the previous employer stays current with its data, a
// message says so, and the dialog stays open (the new employer's files remain).
bool DienstgeberAnlegenBefehl(const QString& eingabe, const DienstgeberOberflaeche& ui);

// The select command ("A&uswählen"); datei is the selected list entry, empty when none.
// Automatic backup of the employer current so far first. Returns true when the dialog closed.
// An employer without {DG}.ADR is not selected: DienstgeberMeldung::Unvollstaendig.
// When the settings cannot be saved, the switch is undone (the previous employer and its data
// stay current), a message says so, and the dialog stays open.
bool DienstgeberAuswaehlenBefehl(const QString& datei, const DienstgeberOberflaeche& ui);

// The delete command ("&Löschen"); datei is the selected list entry, empty when none.
// DEMO and the current employer are refused (names compared without regard to case, as the
// file names are). Deletes {N}.PER, .ABR, .ADR and .STO, each when present, and nothing else;
// when one of them cannot be deleted (in use, a folder in its place) EAFehler is raised before
// anything is deleted. Returns true when the employer was deleted (the dialog then reopens
// with a fresh list).
bool DienstgeberLoeschenBefehl(const QString& datei);
