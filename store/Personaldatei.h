#pragma once
// The employee file {DG}.PER: records of 2420 bytes, key the personnel number (int32 at 0),
// kept in ascending key order by the insert. Every operation reads the file once from the
// start and never relies on the order; where a key is held twice, replace and read take the
// LAST record with it. Rewrites go through {DG}.TMP and are atomic (old file or new one).
//
// basis is the employer's short name, endung the extension ("PER"); the file is
// basis + "." + endung, looked up without regard to case.
// The writing operations first run the in-use test (DateiZugreifbar); a file that fails it
// gets "Datei wird von einer anderen Anwendung verwendet" and nothing changes.
// Any other read or write error raises EAFehler (a length that is not a multiple of the
// record size: EAFehler 100); the file is then left as it was.
#include "store/Datensatz.h"
#include <QString>
#include <cstdint>

constexpr int PersonaldatensatzGroesse = 2420;
constexpr int PersonalNrOffset = 0;            // int32, the key
constexpr int ArbeiterKennzeichenOffset = 1533;  // boolean byte: set for wage earners

// Whether a record with the key exists. Not accessible: EAFehler 103.
bool PersonalNrVorhanden(const QString& basis, const QString& endung, std::int32_t persNr);

// The writing operations tell whether the record was written: false when the file is in use
// (after its message), for a refused key 0 (after its message) and for a silent refusal.

// Overwrites the LAST record with the record's key; length, order and every other record
// (an earlier one with the same key included) stay. No record with the key: nothing changes.
bool PersonaldatensatzErsetzen(const QString& basis, const QString& endung, const Datensatz& satz);

// Inserts the record just behind the last record (in file order) whose key is smaller
// (signed), at the start when there is none. Key 0: "Schlüssel mit Wert: 0 kann nicht
// angelegt werden! ..." and nothing happens; an existing key refuses the insert silently.
// With bestaetigen, an inserted record is confirmed with "Datensatz wurde hinzugefügt!".
bool PersonaldatensatzEinfuegen(const QString& basis, const QString& endung, const Datensatz& satz,
                                bool bestaetigen);

// With pruefen: replaces the record when its key exists, else inserts it with the
// confirmation. Without: inserts it with the confirmation (an existing key refuses silently).
bool PersonaldatensatzSchreiben(const QString& basis, const QString& endung, const Datensatz& satz,
                                bool pruefen);

// Returns the number of records with the key (the documented count). None: "Kein
// Dienstnehmer mit dieser PersonalNr vorhanden!". With loeschen, every record with the key is
// removed; with loeschen and melden also "Dienstnehmer wurde gelöscht!". With loeschen false
// the call only counts. Not accessible: the in-use message and 0.
int DienstnehmerLoeschen(const QString& basis, const QString& endung, std::int32_t persNr, bool loeschen,
                         bool melden);

// nummer = the largest key (signed, starting from 0) + 1: an empty file or one holding only
// negative keys gives 1. Not accessible: the in-use message and nummer stays as it was.
void NaechstePersonalNr(const QString& basis, const QString& endung, std::int32_t& nummer);

// Whether a record with the key exists. Not accessible: the in-use message and false.
bool DienstnehmerVorhanden(const QString& basis, const QString& endung, std::int32_t persNr);

// Copies the LAST record with the key into satz and returns true; false (satz unchanged)
// when there is none. Not accessible: EAFehler 103 and satz unchanged.
bool PersonaldatensatzLesen(const QString& basis, const QString& endung, std::int32_t persNr, Datensatz& satz);

// Whether a record of the current employer's {Dienstgeberkennung}.PER with the key has the
// worker flag set. Not accessible: EAFehler 103.
bool IstArbeiter(std::int32_t persNr);
