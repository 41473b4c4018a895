#pragma once
// The children file {DG}.KIN of the editions with Familienbonus Plus: one record per employee
// (key the personnel number, int32 at 0) with the one-way distance of the commute and up to 15
// children, the number of child blocks of the annual wage statement. The file sits beside the
// employer's other record files, so the employee and payroll files keep their layout; only
// the editions that know it write it, and every edition removes an employee's record with the
// employee.
//
// Record, 2012 bytes:
//   0 PersNr int32 | 4 PendlerKm int32 (whole km, one way) | 8 PendlerDrittel int32 (3 full,
//   2 or 1 thirds for part-time commuting) | 12 AnzahlKinder int32 | 16 16 bytes written as 0 |
//   32 + 132 x (k - 1), k = 1..15, a child:
//     +0 Familienname Kurztext 50 | +51 Vorname Kurztext 50 | +102 Wohnsitzstaat Kurztext 3
//     (vehicle country code) | +106 SVNr Kurztext 10 | +117 Halb bool (bonus shared half and
//     half) | +118 Rolle int16 (1 draws the family allowance, 2 partner of the one who does,
//     3 pays maintenance) | +120 Geburtsdatum int32 JJJJMMTT | +124 AbMonat int32 JJJJMM
//     (0: from the month of birth) | +128 BisMonat int32 JJJJMM (0: open)
// An L16 child block is made from it: names, country, insurance number or birth date, the role
// and, from the share and the months, the months of the whole and of the half bonus.
//
// Reading goes through the record pass: whole records only, a cut-off tail ignored, so a file
// of any size is read in blocks. Writing rewrites the file atomically through {DG}.TMK (or
// creates it atomically), so a kill leaves the old file or the new one.
#include "store/Satzlayout.h"

#include <QHash>
#include <QString>
#include <cstdint>

class Kinderdatensatz : public Layoutdatensatz {
public:
    static constexpr int Groesse = 2012;
    static constexpr int KinderHoechstens = 15;
    static constexpr int KopfGroesse = 32;
    static constexpr int KindGroesse = 132;

    static const Satzlayout& Layout();
    Kinderdatensatz() : Layoutdatensatz(Layout()) {}
    explicit Kinderdatensatz(const Datensatz& satz) : Layoutdatensatz(Layout(), satz) {}

    // the name of a child's field: feld("Vorname", 3) -> "Vorname3"
    static QString kindfeld(const char* name, int k);
};

// {basis}.KIN: the employee's record (the last one with the key) into satz; false when the
// file or the record is missing. A file that exists but cannot be opened: EAFehler 103.
bool KinderdatensatzLesen(const QString& basis, std::int32_t persNr, Kinderdatensatz& satz);

// Every employee's record of {basis}.KIN in one read (the last one of a key wins), for a run over
// all employees; empty without the file. A file that exists but cannot be opened: EAFehler 103.
QHash<std::int32_t, Kinderdatensatz> KinderdatensaetzeLesen(const QString& basis);

// Replaces the employee's record (the last one with the key; earlier ones with it go), else
// appends it; creates the file when it is missing. A file in use: "Datei wird von einer anderen
// Anwendung verwendet" and false, nothing written.
bool KinderdatensatzSchreiben(const QString& basis, const Kinderdatensatz& satz);

// Removes every record of the employee; a missing file is left missing. Returns the number
// removed; a file in use: its message and 0.
int KinderdatensaetzeLoeschen(const QString& basis, std::int32_t persNr);
