#pragma once
// Lock markers: {DG}.SAB (payroll records), {DG}.SPE (employee records), {DG}.SAD (employer
// records). A marker exists while a command writes that kind of data; it is created
// exclusively, so two processes can never both hold it, and erased by the command that made
// it, also when that command ends with an error.
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <vector>

enum class Sperrart { Abrechnung, Personal, Dienstgeber };  // .SAB, .SPE, .SAD

// "Die Daten dieses Mandanten werden gerade von einem anderen Anwender ..."
QString SperrMeldung();
// the file name: {DG} + "." + extension, the whole cut to 13 characters
QString SperrdateiName(const QString& dienstgeber, Sperrart art);
QString SperrdateiName(const QString& dienstgeber, const QString& endung);
// the marker's text (code page 1252 on disk)
QString SperrdateiInhalt(Sperrart art);

// Creates the markers of a command (all or none) and erases exactly those in its destructor.
// When a marker exists already, nothing is created, the refusal message is shown (unless
// meldungZeigen is false) and erworben() is false. Other file errors raise EAFehler after
// the markers created so far have been erased again.
class SperrdateiWaechter {
public:
    SperrdateiWaechter(const QString& dienstgeber, std::initializer_list<Sperrart> arten,
                       bool meldungZeigen = true);
    ~SperrdateiWaechter();
    SperrdateiWaechter(const SperrdateiWaechter&) = delete;
    SperrdateiWaechter& operator=(const SperrdateiWaechter&) = delete;

    bool erworben() const { return erworben_; }
    explicit operator bool() const { return erworben_; }
    // erases the markers now (also done by the destructor)
    void freigeben();

    struct Marker {
        QString name;
        unsigned long long geraet = 0, knoten = 0;  // the file's identity
        long long aenderung = 0;                    // its status change time in ns
    };

private:
    std::vector<Marker> erstellt_;
    bool erworben_ = false;
};

// "Lohndaten &freigeben": automatic backup, the OK message, then deletes {DG}.SAB, .SAD, .SPE,
// .SST, .SKO; "Daten wurden freigegeben." when every tried deletion succeeded.
// EAFehler when "AutoBackupPfad.cfg" cannot be read (nothing done then).
void LohndatenFreigeben(const QString& dienstgeber);
