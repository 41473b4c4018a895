#pragma once
// The employer file {DG}.ADR: records of 4136 bytes, key the record number (int16 at 3574),
// kept in ascending order of the number taken as unsigned 16-bit (so a negative number sorts
// after every positive one). Record number 1 is the employer itself.
// Rewrites go through {DG}.TMD and are atomic: the old file or the new one, never a torn one.
#include "store/Datensatz.h"
#include <QString>
#include <cstdint>

constexpr int DienstgeberdatensatzGroesse = 4136;
constexpr int DienstgeberNummerOffset = 3574;

// short name + ".ADR", cut to 13 characters
QString AdressdateiName(const QString& basis);

// File missing (or a directory in its place): returns without touching gefunden (callers set it to false first).
// Otherwise gefunden = some record has the number. EAFehler when the file cannot be read.
void AdresseVorhanden(const QString& basis, std::int16_t nummer, bool& gefunden);

// Overwrites the LAST record with the record's number; the order and the other records stay.
// No record with the number: nothing changes.
// File missing or not accessible: "Dienstgeber-Daten nicht verfügbar!".
void AdresseErsetzen(const QString& basis, const Datensatz& satz);

// Inserts the record just behind the last record (in file order) whose number is smaller
// (unsigned 16-bit). An existing number is refused silently; number 0 is refused with
// "Adresse mit Nummer: 0 kann nicht angelegt werden!". No confirmation.
// File missing or not accessible: "Dienstgeber-Daten nicht verfügbar!".
void AdresseEinfuegen(const QString& basis, const Datensatz& satz);
