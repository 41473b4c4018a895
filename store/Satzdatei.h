#pragma once
// Files of fixed-size records in the working folder (the process's current directory).
// Names are looked up without regard to case; new files get the spelling given.
// Every rewrite goes through a temporary file that is flushed and renamed over the old one,
// so an interruption leaves the old file or the new one, never a torn one.
#include "store/Datensatz.h"
#include <QByteArray>
#include <QList>
#include <QString>

// the existing entry of the working folder whose name equals name without regard to case,
// else name itself
QString DateinameAufloesen(const QString& name);
bool DateiExistiert(const QString& name);
bool DateiLoeschen(const QString& name);
// the in-use test: name not empty and the file can be opened now for reading and writing
bool DateiZugreifbar(const QString& name);

// Replaces (or creates) a whole file atomically; the temporary file has the name tempName
// (or name + "~" when empty) and never remains. Throws EAFehler on failure; the old file
// is then unchanged.
void DateiAtomarSchreiben(const QString& name, const QByteArray& inhalt, const QString& tempName = {});
// the whole file; throws EAFehler when it cannot be opened or read
QByteArray DateiLesen(const QString& name);

class Satzdatei {
public:
    Satzdatei(const QString& name, int satzgroesse) : name_(name), groesse_(satzgroesse) {}
    const QString& name() const { return name_; }
    int satzgroesse() const { return groesse_; }

    // every record in file order; EAFehler when the file cannot be opened or its length is
    // not a multiple of the record size (the incomplete last record cannot be read)
    QList<Datensatz> lesen() const;
    // replaces the file with these records, atomically through tempName
    void schreiben(const QList<Datensatz>& saetze, const QString& tempName) const;
    // appends one record at the end of the file (creating it when missing)
    void anhaengen(const Datensatz& satz) const;

private:
    QString name_;
    int groesse_;
};
