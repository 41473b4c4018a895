#pragma once
// A record: a byte buffer of its exact size with accessors at explicit offsets.
// Writing a field touches only that field's bytes; everything else is kept as read.
// An offset outside the buffer is a programming error (std::out_of_range).
#include "store/Gleitzahl6.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

// A record read where it lies (a pass's block, a buffer): the one reading of a record's fields
// from its bytes, which Datensatz's getters use too. The caller keeps each field within the
// record; a Kurztext's length byte is clamped to the capacity.
class Satzsicht {
public:
    explicit Satzsicht(const char* satz) : p_(satz) {}
    const char* daten() const { return p_; }

    std::int32_t int32(int off) const {
        const auto b = [this, off](int i) { return std::uint32_t(static_cast<unsigned char>(p_[off + i])); };
        return static_cast<std::int32_t>(b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24);
    }
    std::int16_t int16(int off) const {
        return static_cast<std::int16_t>(byte(off) | byte(off + 1) << 8);
    }
    std::uint8_t byte(int off) const { return static_cast<std::uint8_t>(p_[off]); }
    bool boolean(int off) const { return p_[off] != 0; }
    long double gleitzahl(int off) const { return Gleitzahl6Lesen(reinterpret_cast<const std::uint8_t*>(p_ + off)); }
    QString kurztext(int off, int cap) const;

private:
    const char* p_;
};

class Datensatz {
public:
    explicit Datensatz(int groesse = 0) : daten_(groesse, '\0') {}
    explicit Datensatz(const QByteArray& daten) : daten_(daten) {}

    int groesse() const { return int(daten_.size()); }
    const QByteArray& bytes() const { return daten_; }
    QByteArray& bytes() { return daten_; }

    std::int32_t int32(int off) const;
    void setInt32(int off, std::int32_t v);
    std::int16_t int16(int off) const;
    void setInt16(int off, std::int16_t v);
    std::uint8_t byte(int off) const;
    void setByte(int off, std::uint8_t v);
    // boolean byte: any non-zero byte reads as true; written as 0 or 1
    bool boolean(int off) const;
    void setBoolean(int off, bool v);
    // Kurztext of capacity cap: length byte at off (clamped to cap on read), then cap bytes.
    // Writing cuts to cap characters and leaves the bytes behind the text as they were.
    QString kurztext(int off, int cap) const;
    void setKurztext(int off, int cap, const QString& text);
    // Gleitzahl6 at off
    long double gleitzahl(int off) const;
    void setGleitzahl(int off, long double v);

private:
    void pruefen(int off, int laenge) const;
    QByteArray daten_;
};

bool operator==(const Datensatz& a, const Datensatz& b);
