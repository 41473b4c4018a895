#pragma once
// Golden-record helpers for the record layouts: a distinct value per named field, the bytes
// a field must hold, and a record with every byte set.
#include "store/Satzlayout.h"

#include <QByteArray>
#include <QList>
#include <QString>

// how the values of one record test differ from another's
struct Musterart {
    int basis;                  // Int32: basis + schritt * i, the sign alternating
    int schritt;
    long double faktor;         // Gleitzahl6: (i + 1) * faktor, every third negative
    const char16_t* anhang;     // Kurztext: the field name + anhang, cut to the capacity
};

// a distinct value for the i-th named field
Feldwert Musterwert(const Satzfeld& f, int i, const Musterart& art);

// the field's bytes, built by hand from the record conventions
QByteArray FeldKodiert(const Satzfeld& f, const Feldwert& w);

// the fields of the layout that carry a name, in layout order
QList<const Satzfeld*> BenannteFelder(const Satzlayout& layout);

// every byte set, as a record written by something else might look: byte i = i * faktor + summand
QByteArray Bytemuster(int groesse, int faktor, int summand);
