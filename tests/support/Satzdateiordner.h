#pragma once
// A working folder holding one fixed-size record file: lay records down, read the file back
// as a short text per record, and check after each test that no temporary file was left.
#include "store/Datensatz.h"
#include "support/Arbeitsordner.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// the code of the EAFehler f throws; 0 when it throws none
int eaCode(const std::function<void()>& f);

class Satzdateiordner : public Arbeitsordner {
protected:
    using Kurzform = std::function<QString(const Datensatz&)>;
    // datei: the file's name; zwischenendung: the ending of the temporary file of a rewrite
    Satzdateiordner(QString datei, int satzgroesse, QString zwischenendung, Kurzform kurz);

    void TearDown() override;
    void anlegen(const QList<Datensatz>& saetze) { anlegen(saetze, datei_); }
    void anlegen(const QList<Datensatz>& saetze, const QString& name);
    // the file as one short text per record
    QStringList inhalt() const { return inhalt(datei_); }
    QStringList inhalt(const QString& name) const;

private:
    QString datei_;
    int satzgroesse_;
    QString zwischenendung_;
    Kurzform kurz_;
};
