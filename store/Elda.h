#pragma once
// The ELDA filing files (notification, annual wage statements, contribution statement):
// text records of one fixed length per file, built in memory from a table of fields
// (position, width, kind), the record head, the opening "00" and closing "99" records, the
// digit fields of amounts, the one rounding of filed amounts, the cleaning of texts, the end
// day of a period, and the files written whole under a temporary name into the folder "ELDA".
#include "platform/Fehler.h"
#include "store/Umschrift.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

// ---- amounts -------------------------------------------------------------------------------

// The one rounding of filed amounts: to `dezimalen` decimals, a value exactly halfway to the
// even neighbour, decided on the exact binary value (a stored value times 100 is still exact).
// EldaRunden(0.125L, 2) == 0.12 and EldaRunden(12.5L, 0) == 12 (exact halves); a stored 0.135 lies
// a little below the half and gives 0.13.
long double EldaRunden(long double wert, int dezimalen);
// the same rounding to the cent as a whole number of cents (exact sums of cent amounts)
std::int64_t EldaCent(long double wert);

// The digits of the absolute amount with `dezimalen` decimals (rounded by EldaRunden; with 0
// decimals the whole part, truncated), without separator and sign, "0"-filled on the left to
// `breite`; `breite` blanks when the digits need more room.
// ZiffernFeld(-12.5, 2, 7) == "0001250"; ZiffernFeld(123456.78, 2, 7) == "       ".
QString ZiffernFeld(long double betrag, int dezimalen, int breite);
// As ZiffernFeld; a negative amount whose digits are not all 0 puts "-" in the first place,
// which must hold a "0", else the field is all blanks.
// ZiffernFeldMitVorzeichen(-12.5, 2, 7) == "-001250"; (-12345.67, 2, 7) gives seven blanks.
QString ZiffernFeldMitVorzeichen(long double betrag, int dezimalen, int breite);

// ---- dates ---------------------------------------------------------------------------------

bool Schaltjahr(int jahr);
// 31, 30, 28 or 29; 0 for a month outside 1 to 12
int LetzterTagImMonat(int monat, int jahr);
// The last day of a statement period: the to-day when the last month paid is the to-month,
// else the last day of the last month paid; never a day the month does not have
// (to-day 31 with June gives 30).
int PeriodenEndtag(int bisTag, int bisMonat, int letzterMonat, int jahr);
// The first day: the from-day, never beyond the last day of the first month paid.
int PeriodenStarttag(int vonTag, int ersterMonat, int jahr);

// ---- record tables -------------------------------------------------------------------------

enum class EldaArt : std::uint8_t {
    Text,                  // left-aligned, blank-filled, cut to its first characters
    Zahl,                  // digits only, right-aligned, "0"-filled, cut to its first characters
    ZahlLinks,             // digits only, left-aligned, "0"-filled on the right, cut
    Ziffern,               // amount: ZiffernFeld
    ZiffernMitVorzeichen,  // amount: ZiffernFeldMitVorzeichen
    BetragMitZeichen,      // amount: "+", "-" or (digits all 0) a blank, then ZiffernFeld one narrower
    Fest,                  // the literal of the table, left-aligned and blank-filled
    Leer,                  // blanks
};

// What a text field of today's files holds (the character sets of the data description); in the
// code-page-1252 files of 2015/2016 every text field holds that code page.
enum class EldaZeichen : std::uint8_t {
    Text,     // other text: ISO-8859-15
    Name,     // a person's name: Zeichensatz::EldaName
    Adresse,  // an employer's name, an address, phone and mail: Zeichensatz::EldaAdresse
};

// the code page of a record kind's file
enum class EldaKodierung : std::uint8_t { Cp1252, Iso885915 };

struct EldaFeld {
    const char* name;      // "" for blank areas
    int position;          // first character, counted from 1
    int breite;
    EldaArt art;
    const char* vorgabe;   // Fest: the literal; an amount kind: a preset amount ("0"); else ""
    int dezimalen;         // amount kinds
    EldaZeichen zeichen = EldaZeichen::Text;  // text kinds in a file of ISO-8859-15
    constexpr int ende() const { return position + breite - 1; }
    bool betrag() const {
        return art == EldaArt::Ziffern || art == EldaArt::ZiffernMitVorzeichen || art == EldaArt::BetragMitZeichen;
    }
    // a number field: digits only, "0"-filled
    bool ziffern() const { return art == EldaArt::Zahl || art == EldaArt::ZahlLinks; }
};

// The fields of one record kind in position order.
class EldaSatzart {
public:
    EldaSatzart(QString name, int laenge, std::vector<EldaFeld> felder,
                EldaKodierung kodierung = EldaKodierung::Cp1252);
    const QString& name() const { return name_; }
    int laenge() const { return laenge_; }
    EldaKodierung kodierung() const { return kodierung_; }
    const std::vector<EldaFeld>& felder() const { return felder_; }
    // the named field; an unknown name is a programming error (std::out_of_range)
    const EldaFeld& feld(const char* name) const;
    const EldaFeld* finden(const char* name) const;
    // Problems of the table in German, empty when sound: fields from position 1 on without
    // gap or overlap up to the record length, widths above 0, names unique, literals and
    // presets fitting their field.
    QStringList pruefen() const;

private:
    QString name_;
    int laenge_;
    EldaKodierung kodierung_;
    std::vector<EldaFeld> felder_;
    QHash<QLatin1StringView, int> index_;  // views of the table's names
};

// An amount or number that does not fit its field: the filing is refused. text() is the whole
// sentence naming value and field: "Der Betrag 1.234,56 passt nicht in das Feld KZ210 (Stelle
// 297-307, Lohnzettel L1)." or, for a whole number, "Die Zahl 1234567 passt nicht in das Feld ...".
class EldaBetragZuGross : public LohnFehler {
public:
    EldaBetragZuGross(const EldaSatzart& art, const EldaFeld& feld, long double betrag);
    // a whole number that does not fit its field
    static EldaBetragZuGross Zahl(const EldaSatzart& art, const EldaFeld& feld, std::int64_t zahl);
    QString feldText;      // "<name> (Stelle a-b, <record kind>)"
    long double betrag;

private:
    EldaBetragZuGross(const QString& text, const QString& feldText, long double betrag);
};

// ---- characters of text fields ---------------------------------------------------------------

// the character set of a text field: its kind's set in a file of ISO-8859-15, else code page 1252
Zeichensatz EldaZeichensatz(const EldaSatzart& art, const EldaFeld& feld);
// What a text field holds of a value: each control character (line ends, tabs, other C0/C1
// codes, line and paragraph separators) a blank, then the text within the field's set by the one
// transliteration (store/Umschrift.h). passt() false: a character has no place in the field.
// Not cut to the field's width.
Umschrift EldaFeldtext(const EldaSatzart& art, const EldaFeld& feld, QStringView wert);
// the reason a findings list gives for a value that does not fit ("enthält ..."); empty when it fits
QString EldaZeichenGrund(const Umschrift& u);

// A value changed on its way into a file, as the viewer lists it (a name as typed and written).
struct EldaUmschreibung {
    std::int32_t persNr = 0;  // 0: the employer
    QString name, feld;
    QString eingegeben, geschrieben;
};

// A text with a character its field cannot hold: the filing is refused (the writers list such
// values before; this is what stops a value no check saw).
class EldaZeichenFehlt : public LohnFehler {
public:
    EldaZeichenFehlt(const EldaSatzart& art, const EldaFeld& feld, const Umschrift& u);
};

// One record: its fixed length of blanks and literals at the start, fields set by name (the
// names are the table's literals). A text value is placed as EldaFeldtext gives it (a value
// that does not fit raises EldaZeichenFehlt), then by its field's kind.
class EldaSatz {
public:
    explicit EldaSatz(const EldaSatzart& art);
    const EldaSatzart& art() const { return *art_; }
    // a text or number field; a literal, blank or amount field is a programming error;
    // EldaZeichenFehlt for a text with a character the field cannot hold
    void setzen(const char* feld, const QString& wert);
    // a whole number as its text; one longer than the field, or a negative one in a number
    // field (which takes no "-"), raises EldaBetragZuGross: a number is never cut
    void setzen(const char* feld, std::int64_t zahl);
    void setzen(const char* feld, int zahl) { setzen(feld, std::int64_t(zahl)); }
    // an amount field; raises EldaBetragZuGross when the amount does not fit
    void betrag(const char* feld, long double wert);
    // the same for an amount in whole cents (as betrag(feld, cent / 100.0L))
    void betragCent(const char* feld, std::int64_t cent);
    // The same by a field of the record's table (art().feld(name)): a writer of many records
    // looks its fields up once.
    void setzen(const EldaFeld& feld, QStringView wert);
    void setzen(const EldaFeld& feld, std::int64_t zahl);
    void setzen(const EldaFeld& feld, int zahl) { setzen(feld, std::int64_t(zahl)); }
    void betrag(const EldaFeld& feld, long double wert) { betragSetzen(feld, wert); }
    void betragCent(const EldaFeld& feld, std::int64_t cent);
    // the field's characters as they stand
    QString feldText(const char* feld) const;
    QString text() const;
    // the record as its file holds it: one byte per character in its table's set (code page
    // 1252 or ISO-8859-15), every text placed within it
    const QByteArray& bytes() const { return bytes_; }

private:
    void ablegen(const EldaFeld& f, const char* b, qsizetype n);
    char byteVon(QChar c) const;
    QString aus(const char* b, qsizetype n) const;
    void betragSetzen(const EldaFeld& f, long double wert);
    const EldaSatzart* art_;
    QByteArray bytes_;
};

// ---- head, opening and closing records -----------------------------------------------------

// The record head of every record: type, sequence number, edition literal, DVR or ELDA serial
// number, carrier code (or "94" in the tax-office file).
struct EldaKopf {
    QString kennung;   // Ausgabeparameter::EldaKennung
    QString dvr;
    QString traeger;
};
// sets the five head fields ("Satzart", "Satznummer", "Kennung", "DVR", "Traeger")
void EldaKopfSetzen(EldaSatz& satz, const QString& satzart, int nummer, const EldaKopf& kopf);

// The opening record's values besides the head.
struct EldaVorlauf {
    bool testdaten = false;  // "TM", else "DM"
    QString dateiart;        // "VM", "BG", "LF", "BN"
    QString kennziffer;      // positions 150-151: "13", "09", the edition's ".LF" literal, "11"
    QString datum;           // DDMMYYYY
    QString zeit;            // HHMMSS
    QString name, plz, ort, strasse, telefon;
    QString mail;            // the closing record of today's files
};

struct DienstgeberTexte;

// The sender of every ELDA file: the employer record's values as the record holds them (each
// file trims or cuts them as its fields demand), and the head of its records.
struct EldaAbsender {
    EldaKopf kopf;            // the edition literal, the DVR or ELDA serial number, the carrier code
    QString beitragskonto;    // contribution account number
    QString name, titel, strasse, staat, plz, ort;
    QString telefon;          // phone and fax
    QString mail;             // e-mail
    QString faNr;             // tax office number
    QString steuernummer;     // tax number
};
// the sender of the employer record's texts (the current employer: Dienstgeberangaben)
EldaAbsender EldaAbsenderAus(const DienstgeberTexte& dg);
// the sender's values of the opening record, with the clock's date and time
EldaVorlauf EldaVorlaufDes(const EldaAbsender& a, bool testdaten, const QString& dateiart, const QString& kennziffer);

// the tables of "00" and "99" for a record length (1400, 450, 1100, 1300)
const EldaSatzart& EldaVorlaufSatzart(int laenge);
const EldaSatzart& EldaAbschlussSatzart(int laenge);
EldaSatz EldaVorlaufSatz(int laenge, const EldaKopf& kopf, const EldaVorlauf& v);
// "99": the last sequence number and the number of records, "99" included
EldaSatz EldaAbschlussSatz(int laenge, const EldaKopf& kopf, int nummer, int anzahl);

// The "00" and "99" of today's files (registration, monthly report, wage statement to the tax
// office), each as long as the file's longest record. "00": dateiart the holding ("VR", "MB",
// "LF"), kennziffer the version of its records, file number "000001", software id and
// answer-file version empty. "99": sequence number and count alike (both records included),
// the ELDA serial number in zeros (the insurers' own), the employer's mail address.
const EldaSatzart& EldaBestandVorlaufSatzart(int laenge);
const EldaSatzart& EldaBestandSchlussSatzart(int laenge);
EldaSatz EldaBestandVorlaufSatz(int laenge, const EldaKopf& kopf, const EldaVorlauf& v);
EldaSatz EldaBestandSchlussSatz(int laenge, const EldaKopf& kopf, int anzahl, const QString& mail);

// ---- files ---------------------------------------------------------------------------------

// A file's records: CR LF after every record but the last, code page 1252. Held whole, or
// written to a file as they come (EldaDateiSchreiben with a filling).
class EldaDatei {
public:
    explicit EldaDatei(int laenge) : laenge_(laenge) {}
    // a file whose records keep each its own length, in ISO-8859-15 (the monthly report)
    static EldaDatei MitEigenenLaengen() {
        EldaDatei d(0);
        d.iso885915_ = true;
        return d;
    }
    // a record of another length is a programming error (std::logic_error); EAFehler when
    // the file it goes to cannot be written
    void anhaengen(const EldaSatz& satz);
    int anzahl() const { return anzahl_; }
    // the records not yet written (all of them when the file is held whole)
    const QByteArray& bytes() const { return bytes_; }

private:
    friend void EldaDateiFuellen(int, EldaDatei&, const std::function<void()>&);
    void weitergeben(std::int64_t abMenge);
    int laenge_;  // 0: each record its own
    bool iso885915_ = false;
    int anzahl_ = 0;
    QByteArray bytes_;
    int fd_ = -1;  // the file the records go to, else held whole
};

// The folder "ELDA" of the working folder as found (without regard to case), created when
// missing and made to last (EldaOrdnerBereitstellen flushes it and the working folder); empty,
// after a message, when it cannot be created or written. Removes nothing: every file of the
// folder but the ones a run replaces by name is the user's.
QString EldaOrdnerBereitstellen();

// A file of a filing run: its target (as EldaZielPruefen gives it) and its whole content.
struct EldaNeueDatei {
    QString ziel;
    QByteArray inhalt;
};
// Puts a run's annual statement files in place as a pair, so that whenever the run or the
// machine stops, the folder holds the old pair, the new one, or a lone ".LF" (which the next
// run of the same name replaces), never a ".BG" and an ".LF" of different runs. Only the two
// names of this pair are touched; any other ".LF" stays. lf nullptr: this run files no ".LF".
// The steps, each followed by a flush of the folder:
//   1 both new files written and flushed under their temporary names (".BG" first)
//   2 the old ".BG" removed
//   3 the new ".LF" renamed over the old one (without lf: the old ".LF" removed)
//   4 the new ".BG" renamed into place
// nachSchritt(k) runs after step k (tests stop there). EAFehler on failure.
void EldaPaarAbschliessen(const EldaNeueDatei& bg, const EldaNeueDatei* lf,
                          const std::function<void(int schritt)>& nachSchritt = {});
// The path of a file of that folder, found without regard to case, or new in the documented
// spelling; empty, after a message naming the file, when it exists and cannot be replaced.
QString EldaZielPruefen(const QString& ordner, const QString& dateiname);
// "Die Datei " + name + " kann nicht geschrieben werden. ..."
QString EldaNichtSchreibbarMeldung(const QString& name);
// Writes the file whole under a temporary name and renames it; EAFehler on failure (the
// previous file, if any, stays).
void EldaDateiSchreiben(const QString& pfad, const QByteArray& inhalt);
// The same for a writer that streams: fuellen appends the records to datei, which passes them
// on to the temporary file as they come. What fuellen raises leaves the previous file too.
void EldaDateiSchreiben(const QString& pfad, EldaDatei& datei, const std::function<void()>& fuellen);
// The streaming itself, into the open file fd (a writer's temporary file): fuellen appends the
// records to datei, which passes them on to fd as they come; EAFehler when a write fails.
void EldaDateiFuellen(int fd, EldaDatei& datei, const std::function<void()>& fuellen);

// The folder question: on Yes the folder opens through the shell ("explorer.exe" with the
// path); a path longer than 79 characters gets the message instead.
void EldaOrdnerFragen(const QString& frage);
// the path as shown to the user: the working folder + separator + the ELDA folder's name
QString EldaOrdnerPfad();

// ---- record head of the tables ---------------------------------------------------------------

// The fields of a record kind: the five head fields every record starts with ("Satzart" 1-2,
// "Satznummer" 3-9, "Kennung" 10-11, "DVR" 12-18, "Traeger" 19-20; EldaKopfSetzen fills them),
// then the kind's own fields from position 21 on.
std::vector<EldaFeld> EldaFelderMitKopf(const std::vector<EldaFeld>& rest);
