#pragma once
// What the report writers share: fields read in place, file checks, stored-value sums, fixed-width texts.
#include "platform/Dialoge.h"
#include "store/Abrechnungsdatensatz.h"
#include "store/Gleitzahl6.h"
#include "store/Satzdatei.h"
#include "store/Text1252.h"
#include "store/Zahlen.h"

#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstring>

namespace Listen {

inline std::int32_t rohInt32(const char* satz, int off) {
    std::int32_t v;
    std::memcpy(&v, satz + off, 4);
    return v;
}

inline long double rohZahl(const char* satz, int off) {
    return Gleitzahl6Lesen(reinterpret_cast<const std::uint8_t*>(satz + off));
}

// a Kurztext read in place, its length byte clamped to the capacity
inline QString rohText(const char* satz, int off, int cap) {
    return aus1252(satz + off + 1, std::min<int>(static_cast<unsigned char>(satz[off]), cap));
}

// A payroll record read where it lies (in a pass's block or a buffer of one record): the
// accessors of Abrechnungsdatensatz without a copy of its bytes.
class Abrechnungssicht {
public:
    explicit Abrechnungssicht(const char* p) : p_(p) {}
    std::int32_t int32(int off) const { return rohInt32(p_, off); }
    bool boolean(int off) const { return p_[off] != 0; }
    std::uint8_t byte(int off) const { return static_cast<std::uint8_t>(p_[off]); }
    long double gleitzahl(int off) const { return rohZahl(p_, off); }
    QString kurztext(int off, int cap) const { return rohText(p_, off, cap); }
    const char* daten() const { return p_; }
    std::int32_t PersNr() const { return int32(Abrechnungsdatensatz::OffPersNr); }
    std::int32_t Jahr() const { return int32(Abrechnungsdatensatz::OffJahr); }
    std::int32_t Monat() const { return int32(Abrechnungsdatensatz::OffMonat); }
    std::int32_t Teilabrechnung() const { return int32(Abrechnungsdatensatz::OffTeilabrechnung); }

private:
    const char* p_;
};

// The one test of every report whether its record files can be opened now. A file that
// cannot gives its message (`wiederholt` times) and false.
inline bool satzdateiZugreifbar(const QString& datei, const QString& meldung, int wiederholt) {
    if (DateiZugreifbar(datei)) return true;
    for (int i = 0; i < wiederholt; ++i) dialoge().Nachricht(meldung);
    return false;
}
inline bool abrechnungsdateiZugreifbar(const QString& datei, int wiederholt = 1) {
    return satzdateiZugreifbar(datei, QStringLiteral("Abrechnungsdatei wird gerade verwendet"), wiederholt);
}
inline bool personaldateiZugreifbar(const QString& datei, int wiederholt = 1) {
    return satzdateiZugreifbar(datei, QStringLiteral("Personaldatei wird gerade verwendet"), wiederholt);
}
// Both files can be opened (the payroll file is tested first); else the message and false.
inline bool dateienZugreifbar(const QString& abrDatei, const QString& perDatei, int wiederholt = 1) {
    return abrechnungsdateiZugreifbar(abrDatei, wiederholt) && personaldateiZugreifbar(perDatei, wiederholt);
}

// a sum kept as a stored 6-byte value: every addition in extended precision, then rounded as
// storing rounds it; a sum too large to be stored raises the conversion error
inline void addieren(long double& summe, long double wert) { summe = Gleitzahl6Runden(summe + wert); }

// amount with "." right-aligned in breite; a wider value takes the room it needs
inline QString fb(long double wert, int breite, int dezimalen = 2) { return FestBreite(wert, breite, dezimalen); }

// n blanks
inline QString leer(int n) { return QString(n, QLatin1Char(' ')); }

// label filled with blanks to n characters; a longer label is kept whole
inline QString links(const QString& text, int n) { return text.size() >= n ? text : text + leer(int(n - text.size())); }

inline QString zahl(std::int32_t v) { return QString::number(v); }

// the period of a filing as a message names it: "03/2016", or "01/2016 bis 12/2016"
inline QString meldezeitraumText(std::int32_t vonMonat, std::int32_t bisMonat, std::int32_t jahr) {
    const auto monat = [jahr](std::int32_t m) {
        return QStringLiteral("%1/%2").arg(m, 2, 10, QLatin1Char('0')).arg(jahr);
    };
    return vonMonat == bisMonat ? monat(vonMonat) : monat(vonMonat) + QStringLiteral(" bis ") + monat(bisMonat);
}

}  // namespace Listen
