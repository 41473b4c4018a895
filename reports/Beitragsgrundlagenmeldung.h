#pragma once
// The monthly contribution basis notification (mBGM) of the editions from 2019 on: one package
// per employer and month as an ELDA file ELDA\{DG}[_DN{nr}]{JJJJ}{MM}.MB, self-assessment
// ("Selbstabrechnung"). The records are built from a plain description of the package; the
// description is made from the month's payroll records, and what the data cannot report is
// listed for the user, who decides whether to file without it.
#include "reports/Berichtsoptionen.h"
#include "store/Elda.h"
#include "store/EldaLauf.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Mbgm {

// the record length of each kind (opening and closing record: the longest of the file)
constexpr int LaengePaket = 305, LaengeMeldung = 326, LaengeTarifblock = 42, LaengeTarifblockFallweise = 41,
              LaengeTarifblockKurz = 44, LaengeBasis = 33, LaengePosition = 42;

// employments of a month: regular, by the day, agreed for less than a month
enum class Folge : std::uint8_t { Regelmaessig, Fallweise, KuerzerAlsMonat };

// A settlement position: its type and rate in thousandths of a per cent (negative for a
// reduction). Its amount is the base times the rate, rounded half up to the cent.
struct Position {
    QString typ;
    std::int64_t tausendstel = 0;
};

struct Basis {
    QString typ;            // "AB", "SZ", "BV", "SE", ...
    std::int64_t cent = 0;  // never negative
    std::vector<Position> positionen;
};

struct Tarifblock {
    QString gruppe;             // employee group, "B002"
    QStringList ergaenzungen;   // at most five
    int tag = 1;                // regular: first day settled; by the day: the day; short: first day
    int bisTag = 0;             // short employment: its last day
    bool kuendigungsentschaedigung = false;  // holds a notice or holiday compensation
    bool ohneVerrechnung = false;            // group and time only, nothing settled yet
    std::vector<Basis> basen;
};

struct Meldung {
    std::int32_t persNr = 0;    // for the viewer's list and the log only, not filed
    QString referenz;           // unique for the contribution account
    QString vsnr, famName, vorname;
    QChar verrechnungsgrundlage = u'2';  // 1 SV and BV, 2 SV, 3 BV (with insurance time)
    Folge folge = Folge::Regelmaessig;
    std::vector<Tarifblock> bloecke;
    QString info1, info2;
    // a cancellation: the reference of the report it cancels and that report's sum
    QString storniert;
    std::int64_t stornoCent = 0;
    bool storno() const { return !storniert.isEmpty(); }
};

struct Paket {
    QString referenz;
    QString beitragskonto, dienstgebername, paketkennung, telefon, mail;
    int monat = 0, jahr = 0;
    bool geringfuegigeJaehrlich = false;
    std::vector<Meldung> meldungen;
};

// a position's amount: base times rate, half a cent up (away from zero)
std::int64_t Beitrag(std::int64_t basisCent, std::int64_t tausendstel);
// the sum of a report's positions; a cancellation's own sum
std::int64_t Summe(const Meldung& m);

// The records of the package from "PS" to "PE" (without opening and closing record), in order,
// each passed to weiter when it is complete. EldaBetragZuGross when a number does not fit its
// field.
void SaetzeSchreiben(const Paket& p, const EldaKopf& kopf, const std::function<void(const EldaSatz&)>& weiter);
// the same as a list
std::vector<EldaSatz> Saetze(const Paket& p, const EldaKopf& kopf);
// The whole file: opening record "00" (file kind "MB", the version), the package, closing
// record "99"; each record its own length, CR LF between them, ISO-8859-15.
QByteArray Datei(const Paket& p, const EldaKopf& kopf, const EldaVorlauf& vorlauf);
// the same, each record appended to d as it is made (d passes them on to its file as they come)
void DateiFuellen(const Paket& p, const EldaKopf& kopf, const EldaVorlauf& vorlauf, EldaDatei& d);

// the record tables
const EldaSatzart& PaketSatzart();
const EldaSatzart& MeldungSatzart();
const EldaSatzart& TarifblockSatzart(Folge f);
const EldaSatzart& BasisSatzart();
const EldaSatzart& PositionSatzart();

// ---- the month's payroll records ----------------------------------------------------------

// an employee the file leaves out (or the employer's data, persNr 0), with the field and the
// reason; the checks here have no code
using Auslassung = EldaBefund;

struct Monatsdaten {
    EldaAbsender absender;                // the employer's values of the opening and closing records
    Paket paket;                          // one report per employee reported, in file order
    std::vector<Auslassung> ausgelassen;  // employees left out
    // employees in the package whose reduction step has no published code yet: their amounts are
    // known, but the file leaves them out (OhneCodeAuslassen)
    std::vector<Auslassung> ohneCode;
    std::vector<Auslassung> dienstgeber;  // employer data missing: no file at all
    std::vector<EldaUmschreibung> umgeschrieben;  // names and addresses in the file's character sets
};

// The month's reports from {kennung}.PER and {kennung}.{endung}: every employee (persNr 0 = all)
// with a payroll record of the month, deregistered or not, except those without social
// insurance (group "-"); the employer's data from
// Dienstgeberangaben. jetzt makes the references unique. A file that cannot be opened raises its
// message ("Personaldatei wird gerade verwendet", ...).
Monatsdaten MonatLesen(const QString& kennung, const QString& endung, std::int32_t monat, std::int32_t jahr,
                       std::int32_t persNr, const QString& jetzt);
// What the file holds: the employees of `ohneCode` moved from the reports to the left-out list.
void OhneCodeAuslassen(Monatsdaten& d);

// The months vonMonat to bisMonat of jahr as MonatLesen reads each, from one pass over the payroll
// file that the caller makes: the employee file {kennung}.PER is read here, then every record of
// the payroll file goes to satz() in file order, then monat() gives a month's data.
class Monatsleser {
public:
    Monatsleser(const QString& kennung, std::int32_t vonMonat, std::int32_t bisMonat, std::int32_t jahr,
                std::int32_t persNr);
    ~Monatsleser();
    Monatsleser(const Monatsleser&) = delete;
    Monatsleser& operator=(const Monatsleser&) = delete;
    void satz(const char* roh);
    Monatsdaten monat(std::int32_t monat, const QString& jetzt) const;

private:
    struct Stand;
    std::unique_ptr<Stand> s_;
};

// the viewer's text into the report work file: the left-out list, the values written in another
// form, then each report as a list
void BerichtSchreiben(const Monatsdaten& d);

// file name without folder: {kennung}[_DN{nr}]{JJJJ}{MM}.MB
QString Dateiname(const QString& kennung, std::int32_t monat, std::int32_t jahr, std::int32_t persNr);

// ---- the reports filed before ---------------------------------------------------------------

// A report a file held, kept in {DG}_mBGM.log (one line each), so that a month filed again
// can cancel it: a change needs the cancellation of the last report and a new one. The log is
// written before its file takes its name (the .cpp says why that keeps both in step).
struct Protokolleintrag {
    std::int32_t jahr = 0, monat = 0, persNr = 0;
    QString vsnr, referenz;
    std::int64_t cent = 0;
    // the file that holds the report ("ELDA/FIRMA202603.MB"); empty in lines of older versions
    QString datei;
    // until the file is known to be in place: its temporary name, which the rename takes away
    QString neu;
};
QString ProtokollDateiname(const QString& kennung);
// Every line in file order; none when there is no log. A log that exists but cannot be read
// (no permission, no plain file, too large, a line that does not parse) raises
// SchutzprotokollUnlesbar, its message ending "Es wird keine mBGM-Datei erstellt.".
std::vector<Protokolleintrag> ProtokollzeilenLesen(const QString& kennung);
// The reports that stand: of each employee and month the last line whose file came into place
// (its temporary file gone). Errors as ProtokollzeilenLesen.
std::vector<Protokolleintrag> ProtokollLesen(const QString& kennung);
// Notes the month's reports of the file datei, not yet in place, under its temporary name neu,
// beside the reports that stand (kept until the new ones stand); written durably. EAFehler when
// it cannot be written, SchutzprotokollUnlesbar when the log cannot be read.
void ProtokollErgaenzen(const QString& kennung, const Paket& p, const QString& datei, const QString& neu);
// takes back the lines of the temporary file neu (its run failed before the rename)
void ProtokollZuruecknehmen(const QString& kennung, const QString& neu);
// The file ziel (in the ELDA folder) and its log entry as one: fuellen writes the file's bytes
// to fd, its temporary file, as they are made; flushed and named in the folder under its
// temporary name, then the log, then the rename. A LohnFehler with the German message (naming
// the file or the log) when any step fails; then no new file is in place and the log names
// none. What fuellen raises (an amount that does not fit) leaves file and log as they were.
void DateiSchreibenUndProtokollieren(const QString& kennung, const Monatsdaten& d, const QString& ziel,
                                     const std::function<void(int fd)>& fuellen);
// At the start: the files of runs stopped between log and rename are taken back (their lines
// first, durably, then their temporary files), and temporary files of runs stopped before
// their log was written are removed; a log that cannot be read or written leaves them all.
void UnterbrocheneLaeufeAufraeumen();
// The cancellations of the month's earlier reports of the employees of d, each put before the
// employee's new report; their references are the package's + "-S" + number.
void StornosEinfuegen(Monatsdaten& d, const std::vector<Protokolleintrag>& frueher);

}  // namespace Mbgm

// The report command: reads the month, writes the viewer's list, asks about employees it cannot
// report (zeigen opens the viewer with the list), asks whether a file of the month written
// before was transmitted (then its reports are cancelled in the new file), writes the file and
// its log entry (DateiSchreibenUndProtokollieren) and asks whether to open the folder. Returns
// true when it opened the viewer itself. A log that cannot be read stops it before any question.
bool BerichtBeitragsgrundlagenmeldung(const QString& kennung, const QString& endung, std::int32_t monat,
                                      std::int32_t jahr, std::int32_t persNr, const Berichtsoptionen& o,
                                      const std::function<bool()>& zeigen);

// "Kalmora hat ELDA-Daten erstellt (*.MB = monatliche Beitragsgrundlagenmeldung). ..."
QString BeitragsgrundlagenmeldungFrage();
