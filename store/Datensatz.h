#pragma once
// A record: a byte buffer of its exact size with accessors at explicit offsets.
// Writing a field touches only that field's bytes; everything else is kept as read.
// An offset outside the buffer is a programming error (std::out_of_range).
#include <QByteArray>
#include <QString>
#include <cstdint>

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
