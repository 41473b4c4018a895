#pragma once
// One layout table per record type. Every byte of a record belongs to exactly one row: a named
// field, a reserved area, padding, or a constant area (written as 0 or as empty texts). The
// table drives access by field name, the writing of the constant areas and its own self-check
// (contiguous, aligned, no overlap, the exact record size).
//
// Rules of the record files: int32 little-endian at multiples of 4; Gleitzahl6 and int16 at
// multiples of 2; booleans, bytes and Kurztext unaligned. Reserved bytes and padding are never
// written here: a record read and written again keeps them.
#include "store/Datensatz.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QAnyStringView>
#include <cstdint>
#include <span>
#include <variant>

enum class Feldtyp : std::uint8_t {
    Int32,
    Int16,
    Schalter,    // boolean byte, 0 or 1
    Gleitzahl6,
    Kurztext,    // length byte + kapazitaet bytes
    Bytes,       // uninterpreted bytes (reserved areas, padding)
};

enum class Feldrolle : std::uint8_t {
    Feld,        // a field with a meaning
    Reserviert,  // never set by the program; kept as read
    Fuellung,    // padding without meaning; kept as read
    Null,        // constant area: every byte written as 0
    Leer,        // constant area: each text written empty (only its length byte becomes 0)
};

// Whether loading a stored record puts the field back into its window control.
enum class Anzeige : std::uint8_t {
    Nein,        // stored only
    Ja,          // shown as stored
    Schluessel,  // a key field: the window selects it
    RegelB,      // shown by the display rule of the two contribution bases
};

struct Satzfeld {
    const char* name;           // the field's name; "" for unnamed areas
    Feldtyp typ;
    int offset;
    int kapazitaet;             // Kurztext: characters; Bytes: bytes; else 0
    int anzahl;                 // elements of an area (1 for a single field)
    Feldrolle rolle;
    const char* steuerelement;  // the window control that fills it; "" when none
    Anzeige anzeige;

    constexpr int elementGroesse() const {
        switch (typ) {
        case Feldtyp::Int32: return 4;
        case Feldtyp::Int16: return 2;
        case Feldtyp::Schalter: return 1;
        case Feldtyp::Gleitzahl6: return 6;
        case Feldtyp::Kurztext: return kapazitaet + 1;
        case Feldtyp::Bytes: return kapazitaet;
        }
        return 0;
    }
    constexpr int groesse() const { return elementGroesse() * anzahl; }
    constexpr int ende() const { return offset + groesse(); }
    constexpr bool benannt() const { return name != nullptr && name[0] != '\0'; }
    // the name, or a description by offset for unnamed areas (messages of the self-check)
    QString bezeichnung() const;
};

// A second name under which other parts of the program know a field.
struct Feldalias {
    const char* alias;
    const char* name;
};

// The value of a field of any type: int32, boolean, amount (Gleitzahl6) or text.
using Feldwert = std::variant<std::int32_t, bool, long double, QString>;

class Satzlayout {
public:
    Satzlayout(const char* satzname, int groesse, std::span<const Satzfeld> felder,
               std::span<const Feldalias> aliase = {});

    const char* satzname() const { return satzname_; }
    int groesse() const { return groesse_; }
    std::span<const Satzfeld> felder() const { return felder_; }

    // the named field (or alias); nullptr when there is none
    const Satzfeld* finden(QAnyStringView name) const;
    // the named field (or alias); an unknown name is a programming error (std::out_of_range)
    const Satzfeld& feld(QAnyStringView name) const;

    // Problems of the table in German, empty when it is sound: rows in offset order without gap
    // or overlap from 0 to the record size, each type aligned, sizes and roles consistent,
    // names unique, aliases resolvable.
    QStringList pruefen() const;

    // Writes the constant areas: Null every byte 0, Leer the length byte of each text 0.
    // Nothing else changes.
    void konstanteFelderSchreiben(Datensatz& satz) const;

private:
    const char* satzname_;
    int groesse_;
    std::span<const Satzfeld> felder_;
    std::span<const Feldalias> aliase_;
    QHash<QString, int> index_;  // name and alias -> row
};

// Typed access to one field of a record. A field of another type is a programming error
// (std::invalid_argument). Texts are cut to the capacity; the bytes behind a text stay.
std::int32_t FeldInt32(const Datensatz& satz, const Satzfeld& f);
void FeldInt32Setzen(Datensatz& satz, const Satzfeld& f, std::int32_t wert);
bool FeldSchalter(const Datensatz& satz, const Satzfeld& f);
void FeldSchalterSetzen(Datensatz& satz, const Satzfeld& f, bool wert);
long double FeldZahl(const Datensatz& satz, const Satzfeld& f);
// raises KonvertierungsFehler when the value cannot be stored as Gleitzahl6
void FeldZahlSetzen(Datensatz& satz, const Satzfeld& f, long double wert);
QString FeldText(const Datensatz& satz, const Satzfeld& f);
void FeldTextSetzen(Datensatz& satz, const Satzfeld& f, const QString& wert);
// any type; the value's alternative must match the field's type
Feldwert FeldWert(const Datensatz& satz, const Satzfeld& f);
void FeldWertSetzen(Datensatz& satz, const Satzfeld& f, const Feldwert& wert);

// A record of a given layout with access by field name. The buffer always has the layout's
// size; file operations take it as a Datensatz.
class Layoutdatensatz : public Datensatz {
public:
    const Satzlayout& layout() const { return *layout_; }
    const Satzfeld& feld(QAnyStringView name) const { return layout_->feld(name); }

    std::int32_t ganzzahl(QAnyStringView name) const { return FeldInt32(*this, feld(name)); }
    void setGanzzahl(QAnyStringView name, std::int32_t v) { FeldInt32Setzen(*this, feld(name), v); }
    bool schalter(QAnyStringView name) const { return FeldSchalter(*this, feld(name)); }
    void setSchalter(QAnyStringView name, bool v) { FeldSchalterSetzen(*this, feld(name), v); }
    long double zahl(QAnyStringView name) const { return FeldZahl(*this, feld(name)); }
    void setZahl(QAnyStringView name, long double v) { FeldZahlSetzen(*this, feld(name), v); }
    QString text(QAnyStringView name) const { return FeldText(*this, feld(name)); }
    void setText(QAnyStringView name, const QString& v) { FeldTextSetzen(*this, feld(name), v); }
    Feldwert wert(QAnyStringView name) const { return FeldWert(*this, feld(name)); }
    void setWert(QAnyStringView name, const Feldwert& v) { FeldWertSetzen(*this, feld(name), v); }

    void konstanteFelderSchreiben() { layout_->konstanteFelderSchreiben(*this); }

protected:
    // a record of zero bytes
    explicit Layoutdatensatz(const Satzlayout& layout);
    // a record as read; a buffer of another size is a programming error (std::invalid_argument)
    Layoutdatensatz(const Satzlayout& layout, const Datensatz& satz);

private:
    const Satzlayout* layout_;
};
