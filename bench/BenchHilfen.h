#pragma once
// What the benchmarks share: a dialog double that shows nothing, a generated firm's folder and
// the guard that works inside it, raw record bytes, and the reference read of the record files.
#include "platform/Dialoge.h"

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstdint>
#include <cstdlib>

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

// a generated firm's temporary folder and the dialogs its benchmarks answer with
struct Firmenordner {
    explicit Firmenordner(bool antwort = false) : dlg(antwort) {
        if (!dir.isValid()) std::abort();
    }
    QTemporaryDir dir;
    StilleDialoge dlg;
};

// inside the firm's folder with its dialogs while it lives
class ImFirmenordner {
public:
    explicit ImFirmenordner(Firmenordner& f) : vorher_(QDir::currentPath()), dialogeVorher_(&dialoge()) {
        if (!QDir::setCurrent(f.dir.path())) std::abort();
        dialogeSetzen(&f.dlg);
    }
    ~ImFirmenordner() {
        dialogeSetzen(dialogeVorher_);
        QDir::setCurrent(vorher_);
    }
    ImFirmenordner(const ImFirmenordner&) = delete;
    ImFirmenordner& operator=(const ImFirmenordner&) = delete;

private:
    QString vorher_;
    Dialoge* dialogeVorher_;
};

// one read of a record file in large blocks, touching each record's key
void SatzdateiEinmalLesen(const QString& name, int satzgroesse, std::int64_t& summe);

// one read of the employee file KENNUNG.PER and the payroll file KENNUNG.ABR, the reference
// every report benchmark stands beside
void BeideDateienEinmalLesen(const QString& kennung);

// a 32-bit little-endian number into the record bytes at off
inline void Int32Setzen(QByteArray& b, qsizetype off, std::int32_t v) { qToLittleEndian(v, b.data() + off); }

// The measurement of every report of the dispatcher in fresh processes (berichte_bench.cpp).
// Runs the modes "--liste", "--liste-pruefen" and "--einzelmessung" of the command line and sets
// erledigt; the result is the program's exit code.
int BerichtsmessungModus(int argc, char** argv, bool& erledigt);
// the summary: every report at each number of employees, `runden` fresh processes each, and
// the PDF export at the largest number (only that with nurPdf)
void BerichtsmessungZusammenfassung(int runden, const QList<int>& groessen, bool nurPdf = false);
