#pragma once
// What the benchmarks share: a dialog double that shows nothing, and raw record bytes.
#include "platform/Dialoge.h"

#include <QByteArray>
#include <QtEndian>
#include <cstdint>

// shows nothing; every question gets the answer given
class StilleDialoge : public Dialoge {
public:
    explicit StilleDialoge(bool antwort) : antwort_(antwort) {}
    void Nachricht(const QString&) override {}
    void Fehler(const QString&) override {}
    bool Frage(const QString&) override { return antwort_; }
    bool Eingabe(const QString&, const QString&, QString&, bool) override { return false; }

private:
    bool antwort_;
};

// a 32-bit little-endian number into the record bytes at off
inline void Int32Setzen(QByteArray& b, qsizetype off, std::int32_t v) { qToLittleEndian(v, b.data() + off); }
