#pragma once
// The settings record "Lohnver.LOA", the global record "GLOB.DAT", the start-up data step and
// the login password (check at start, change from the main window).
#include "store/Datensatz.h"
#include <QString>
#include <functional>
#include <optional>

// ---- "Lohnver.LOA": Einstellungsdatensatz, 416 bytes -------------------------------------
namespace Einstellungsdatensatz {
constexpr int Groesse = 416;
constexpr const char* Dateiname = "Lohnver.LOA";
constexpr int LetzterDienstgeber = 0;       // Kurztext 13
constexpr int ZweiterKurzname = 14;         // Kurztext 13, kept
constexpr int Reserviert28 = 28;            // Kurztext 13, kept as read
constexpr int Reserviert42 = 42;            // Kurztext 13, kept as read
constexpr int Reserviert56 = 56;            // Kurztext 13, kept as read
constexpr int Fuellung70 = 70;              // 2 bytes padding
constexpr int Zahl72 = 72;                  // int32, default 1
constexpr int Zahl76 = 76;                  // int32, default 1
constexpr int Jahr80 = 80;                  // int32, default 2000
constexpr int Zahlen84 = 84;                // 6 x int32, default 0
constexpr int LogoDruckenFeld = 108;        // boolean byte, default 1
constexpr int Kennwort = 109;               // Kurztext 50, default "kalm"
constexpr int Text160 = 160;                // Kurztext 50, kept
constexpr int Text211 = 211;                // Kurztext 50, kept
constexpr int Text262 = 262;                // Kurztext 50, kept as read
constexpr int Text313 = 313;                // Kurztext 50, kept as read
constexpr int Betraege364 = 364;            // 5 x Gleitzahl6, kept as read
constexpr int Fuellung394 = 394;            // 2 bytes padding
constexpr int Zahlen396 = 396;              // 3 x int32, kept
constexpr int Zahl408 = 408;                // int32, kept as read
constexpr int Zahl412 = 412;                // int32, kept
constexpr int KurztextKlein = 13;
constexpr int KurztextGross = 50;
}  // namespace Einstellungsdatensatz

// ---- "GLOB.DAT": GlobDatensatz, 3252 bytes -----------------------------------------------
namespace GlobDatensatz {
constexpr int Groesse = 3252;
constexpr const char* Dateiname = "GLOB.DAT";
constexpr int Texte13 = 0;          // 20 x Kurztext 13
constexpr int Zahlen280 = 280;      // 30 x int32
constexpr int Texte50 = 400;        // 21 x Kurztext 50
constexpr int Reserviert1471 = 1471;  // 30 bytes, not set by the defaults
constexpr int Texte80 = 1501;       // 19 x Kurztext 80
constexpr int Umrechnungskurs = 3040;  // Gleitzahl6, 13.7603 (former national currency per euro)
constexpr int Betraege3046 = 3046;  // 19 x Gleitzahl6
constexpr int Zahlen3160 = 3160;    // 20 x int32
constexpr int Schalter3240 = 3240;  // 10 x boolean byte
constexpr int Fuellung3250 = 3250;  // 2 bytes padding
}  // namespace GlobDatensatz

// the value of the password field meaning "no password set"
inline const QString KeinKennwort = QStringLiteral("kalm");

// ---- program-wide values -------------------------------------------------------------------
extern bool LogoDrucken;               // print the logo on reports (offset 108)
extern QString BerichtDokument;        // report work file, "KALM.DOC"
extern QString Anmeldekennwort;        // stored login password: "kalm", a digest, or legacy clear text
extern Datensatz Einstellungssatz;     // the settings record as read at start (416 bytes)
extern Datensatz GlobSatz;             // the global record (3252 bytes)

// ---- operations ----------------------------------------------------------------------------
// BerichtDokument := "KALM.DOC"; Einstellungssatz := the defaults; the values taken from it
void GlobaleWerteVorbelegen();
// GlobSatz := the defaults
void GlobDatVorbelegen();
// the default record bytes (for creation and tests)
Datensatz EinstellungsdatensatzVorgabe();
Datensatz GlobDatensatzVorgabe();

// loads "Lohnver.LOA", creating it with the defaults when missing; EAFehler when it cannot be
// created or read or has the wrong length (the file is then left as it is)
void EinstellungenLaden();
// writes "Lohnver.LOA" atomically from the current values and the record as read
void EinstellungenSpeichern();
// settings, global record, current employer or the fallback to "DEMO" (with its message)
void StartdatenLaden();

// the login dialog: the entered password, or nullopt when cancelled
using KennwortAbfrage = std::function<std::optional<QString>()>;
// true when no password is set (stored value "kalm")
bool KennwortGesetzt();
// the login step: no dialog while no password is set; otherwise asks once through abfrage.
// A wrong, empty or cancelled entry shows "Das von Ihnen eingegebene Kennwort ist falsch!" and
// gives false. A legacy clear-text password is replaced by its digest after a good login.
bool Anmelden(const KennwortAbfrage& abfrage);
// the password change with its questions and messages; true when a new password was registered.
// The caller saves the settings afterwards (EinstellungenSpeichern), whatever the outcome.
bool KennwortAendern();
