#include "store/Datensatz.h"

#include "store/Gleitzahl6.h"
#include "store/Text1252.h"

#include <algorithm>
#include <stdexcept>
#include <string>

void Datensatz::pruefen(int off, int laenge) const {
    if (off < 0 || laenge < 0 || off > groesse() - laenge)
        throw std::out_of_range("Datensatz: Zugriff " + std::to_string(off) + "+" + std::to_string(laenge)
                                + " ausserhalb von " + std::to_string(groesse()) + " Bytes");
}

QString Satzsicht::kurztext(int off, int cap) const {
    return aus1252(p_ + off + 1, std::min<int>(byte(off), cap));
}

std::int32_t Datensatz::int32(int off) const {
    pruefen(off, 4);
    return Satzsicht(daten_.constData()).int32(off);
}

void Datensatz::setInt32(int off, std::int32_t v) {
    pruefen(off, 4);
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        daten_[off + i] = char((u >> (8 * i)) & 0xFF);
}

std::int16_t Datensatz::int16(int off) const {
    pruefen(off, 2);
    return Satzsicht(daten_.constData()).int16(off);
}

void Datensatz::setInt16(int off, std::int16_t v) {
    pruefen(off, 2);
    const auto u = static_cast<std::uint16_t>(v);
    daten_[off] = char(u & 0xFF);
    daten_[off + 1] = char(u >> 8);
}

std::uint8_t Datensatz::byte(int off) const {
    pruefen(off, 1);
    return Satzsicht(daten_.constData()).byte(off);
}

void Datensatz::setByte(int off, std::uint8_t v) {
    pruefen(off, 1);
    daten_[off] = char(v);
}

bool Datensatz::boolean(int off) const {
    return byte(off) != 0;
}

void Datensatz::setBoolean(int off, bool v) {
    setByte(off, v ? 1 : 0);
}

QString Datensatz::kurztext(int off, int cap) const {
    // the whole field must lie in the record; a damaged length byte is clamped to the capacity
    pruefen(off, cap < 0 ? -1 : cap + 1);
    return Satzsicht(daten_.constData()).kurztext(off, cap);
}

void Datensatz::setKurztext(int off, int cap, const QString& text) {
    pruefen(off, cap < 0 ? -1 : cap + 1);
    const QByteArray b = nach1252(text).left(std::min(cap, 255));
    daten_[off] = char(b.size());
    std::copy(b.begin(), b.end(), daten_.begin() + off + 1);
}

long double Datensatz::gleitzahl(int off) const {
    pruefen(off, 6);
    return Satzsicht(daten_.constData()).gleitzahl(off);
}

void Datensatz::setGleitzahl(int off, long double v) {
    pruefen(off, 6);
    Gleitzahl6Schreiben(reinterpret_cast<std::uint8_t*>(daten_.data() + off), v);
}

bool operator==(const Datensatz& a, const Datensatz& b) {
    return a.bytes() == b.bytes();
}
