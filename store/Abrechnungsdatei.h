#pragma once
// The payroll file {DG}.ABR: records of 2236 bytes, key the personnel number (int32 at 12),
// year (8), month (4) and partial payroll (1916; 0 for the month's main payroll). New records
// are appended, so the file is in the order of first saving; a replaced record keeps its
// place. Every operation reads the file once; where a key is held twice, replace and read
// take the LAST record with it. Rewrites go through {DG}.TMA and are atomic.
//
// basis is the employer's short name, endung the extension ("ABR"); the file is
// basis + "." + endung, looked up without regard to case.
// The writing operations first run the in-use test (DateiZugreifbar); a file that fails it
// gets "Datei wird von einer anderen Anwendung verwendet" and nothing changes.
// Any other read or write error raises EAFehler (a length that is not a multiple of the
// record size: EAFehler 100); the file is then left as it was.
#include "store/Datensatz.h"
#include <QString>
#include <cstdint>

constexpr int AbrechnungsdatensatzGroesse = 2236;
constexpr int AbrechnungMonatOffset = 4;
constexpr int AbrechnungJahrOffset = 8;
constexpr int AbrechnungPersNrOffset = 12;
constexpr int AbrechnungTeilabrechnungOffset = 1916;  // Abrechng

// Whether a record with all four key fields exists. Not accessible: EAFehler 103.
bool AbrechnungVorhanden(const QString& basis, const QString& endung, std::int32_t persNr, std::int32_t monat,
                         std::int32_t jahr, std::int32_t abrechng);

// Overwrites the LAST record with the record's key in place. No such record: nothing changes.
void AbrechnungsdatensatzErsetzen(const QString& basis, const QString& endung, const Datensatz& satz);

// Appends the record with one write. A file whose length is not a multiple of the record
// size is refused with EAFehler 100 rather than shifting every later record.
void AbrechnungsdatensatzAnhaengen(const QString& basis, const QString& endung, const Datensatz& satz);

// With pruefen: replaces the record with the record's own key when there is one, else
// appends it. Without: appends it.
void AbrechnungsdatensatzSchreiben(const QString& basis, const QString& endung, const Datensatz& satz,
                                   bool pruefen);

// Returns the number of records matching all four key fields (the documented count). None:
// "Keine Datensätze mit diesem Schlüssel gefunden!". With loeschen they are all removed; with
// loeschen and melden also "Datensatz(sätze) wurde(n) gelöscht!". With loeschen false the call
// only counts. Not accessible: the in-use message and 0.
int AbrechnungLoeschen(const QString& basis, const QString& endung, std::int32_t persNr, std::int32_t monat,
                       std::int32_t jahr, std::int32_t abrechng, bool loeschen, bool melden);

// As AbrechnungLoeschen with the personnel number as the only key: every month and partial
// payroll of the employee. No message when there is none; with loeschen and melden
// "Abrechnungsdaten wurden gelöscht!". Not accessible: the in-use message and 0.
int AbrechnungenLoeschen(const QString& basis, const QString& endung, std::int32_t persNr, bool loeschen,
                         bool melden);

// Copies the LAST record matching personnel number, month, year and (unless
// jedeTeilabrechnung) partial payroll into satz and returns true; with jedeTeilabrechnung
// that is the partial payroll saved last. None: false and satz unchanged.
// Not accessible: EAFehler 103 and satz unchanged.
bool AbrechnungsdatensatzLesen(const QString& basis, const QString& endung, std::int32_t persNr,
                               std::int32_t monat, std::int32_t jahr, std::int32_t abrechng,
                               bool jedeTeilabrechnung, Datensatz& satz);
