#pragma once
// The location file {DG}.STO, written by the companion location program and only read here:
// records of 2420 bytes, key the location number (int32 at 0), which the employee record
// carries as the employee's location.
#include "store/Datensatz.h"
#include <QString>
#include <cstdint>

constexpr int StandortedatensatzGroesse = 2420;
constexpr int StandortTextKapazitaet = 50;                 // every text field is a Kurztext 50
constexpr int StandortNrOffset = 0;                        // int32, the key
constexpr int StandortGeschaeftsfuehrerOffset = 66;        // managing director
constexpr int StandortStrasseOffset = 168;
constexpr int StandortPLZOffset = 220;                     // int32 postcode
constexpr int StandortOrtOffset = 224;
constexpr int StandortKommunalsteuerKontoNrOffset = 326;   // municipal tax account number
constexpr int StandortAdresszeile2Offset = 377;            // second address line, below the street
constexpr int StandortGemeindekennzifferOffset = 650;
constexpr int StandortAnzahlBeschaeftigteOffset = 1192;    // int32 number of employees

// basis + "." + endung ("STO"), looked up without regard to case.
// File missing (or a directory in its place): returns at once, gefunden and satz as the caller set them (callers start with
// gefunden false). Otherwise gefunden = some record has the number, and satz is the LAST such
// record. EAFehler when the file cannot be read (length not a multiple of the record size: 100).
void StandortedatensatzLesen(const QString& basis, const QString& endung, std::int32_t nummer, bool& gefunden,
                             Datensatz& satz);
