#pragma once
// The employer record of {DG}.ADR (4136 bytes) and the program-wide employer texts.
// Record number 1 is the employer itself; the field names follow the controls of the
// employer data window (TAdresseForm) that fill them.
#include "store/Datensatz.h"
#include <QString>
#include <cstdint>

class Dienstgeberdatensatz : public Datensatz {
public:
    static constexpr int Groesse = 4136;
    static constexpr int TextKapazitaet = 80;          // Kurztext 80: length byte + 80 bytes
    static constexpr int AnredeKapazitaet = 161;       // the salutation holds up to 161 bytes
    static constexpr int FormularTextLaenge = 80;      // the window writes at most 80 characters

    // layout
    static constexpr int OffReserviert0 = 0;           // int32, 0
    static constexpr int OffAnrede = 4;                // salutation and title
    static constexpr int OffName = 166;
    static constexpr int OffReserviertTexte247 = 247;  // 2 texts, empty
    static constexpr int OffStrasse = 409;
    static constexpr int OffLand = 490;                // country code for the wage slip
    static constexpr int OffPlz = 572;                 // int32 postcode
    static constexpr int OffOrt = 576;
    static constexpr int OffTelefon1 = 657;            // phone and fax
    static constexpr int OffTelefon2 = 738;            // e-mail
    static constexpr int OffTelefon3 = 819;            // contribution account number
    static constexpr int OffReserviertTexte900 = 900;  // 2 texts, empty
    static constexpr int OffFax1 = 1062;               // tax number, 7 digits
    static constexpr int OffFax2 = 1143;               // insurance carrier name
    static constexpr int OffVersTraegerCode = 1224;    // insurance-carrier code for ELDA
    static constexpr int OffReserviertTexte1305 = 1305;  // 7 texts, empty
    static constexpr int OffBank = 1872;               // DVR number or ELDA serial number
    static constexpr int OffBlz = 1953;                // Gemeindekennziffer
    static constexpr int OffBankKonto = 2034;          // tax office + tax number of the XML transmitter
    static constexpr int OffReserviertTexte2115 = 2115;  // 4 blocks of 3 texts, empty
    static constexpr int OffNotiz = 3087;              // tax office number, 2 digits
    static constexpr int OffReserviertTexte3168 = 3168;  // 5 texts, empty
    static constexpr int OffNummer = 3574;             // int16 record number, 1 for the employer
    static constexpr int OffReserviertInt16_3576 = 3576;  // 9 x int16
    static constexpr int OffReserviertInt32_3596 = 3596;  // 5 x int32
    static constexpr int OffReserviertGleitzahl3616 = 3616;  // 10 x Gleitzahl6
    static constexpr int OffReserviertTexte3676 = 3676;  // 5 texts
    static constexpr int OffReserviertInt16_4082 = 4082;  // int16
    static constexpr int OffReserviertGleitzahl4084 = 4084;  // 5 x Gleitzahl6
    static constexpr int OffReserviertSchalter4114 = 4114;  // 20 boolean bytes
    static constexpr std::int16_t NummerDienstgeber = 1;

    // the default record (every number 0, every text empty, record number 0)
    Dienstgeberdatensatz() : Datensatz(Groesse) {}
    // a record as read; a buffer of another size is a programming error (std::invalid_argument)
    explicit Dienstgeberdatensatz(const Datensatz& satz);

    QString Anrede() const { return kurztext(OffAnrede, AnredeKapazitaet); }
    void setAnrede(const QString& t) { setKurztext(OffAnrede, AnredeKapazitaet, t); }
    QString Name() const { return text(OffName); }
    void setName(const QString& t) { setText(OffName, t); }
    QString Strasse() const { return text(OffStrasse); }
    void setStrasse(const QString& t) { setText(OffStrasse, t); }
    QString Land() const { return text(OffLand); }
    void setLand(const QString& t) { setText(OffLand, t); }
    std::int32_t Plz() const { return int32(OffPlz); }
    void setPlz(std::int32_t v) { setInt32(OffPlz, v); }
    QString Ort() const { return text(OffOrt); }
    void setOrt(const QString& t) { setText(OffOrt, t); }
    QString Telefon1() const { return text(OffTelefon1); }
    void setTelefon1(const QString& t) { setText(OffTelefon1, t); }
    QString Telefon2() const { return text(OffTelefon2); }
    void setTelefon2(const QString& t) { setText(OffTelefon2, t); }
    QString Telefon3() const { return text(OffTelefon3); }
    void setTelefon3(const QString& t) { setText(OffTelefon3, t); }
    QString Fax1() const { return text(OffFax1); }
    void setFax1(const QString& t) { setText(OffFax1, t); }
    QString Fax2() const { return text(OffFax2); }
    void setFax2(const QString& t) { setText(OffFax2, t); }
    QString VersTraegerCode() const { return text(OffVersTraegerCode); }
    void setVersTraegerCode(const QString& t) { setText(OffVersTraegerCode, t); }
    QString Bank() const { return text(OffBank); }
    void setBank(const QString& t) { setText(OffBank, t); }
    QString Blz() const { return text(OffBlz); }
    void setBlz(const QString& t) { setText(OffBlz, t); }
    QString BankKonto() const { return text(OffBankKonto); }
    void setBankKonto(const QString& t) { setText(OffBankKonto, t); }
    QString Notiz() const { return text(OffNotiz); }
    void setNotiz(const QString& t) { setText(OffNotiz, t); }
    std::int16_t Nummer() const { return int16(OffNummer); }
    void setNummer(std::int16_t v) { setInt16(OffNummer, v); }

private:
    QString text(int off) const { return kurztext(off, TextKapazitaet); }
    void setText(int off, const QString& t) { setKurztext(off, TextKapazitaet, t); }
};

// the default employer record
Dienstgeberdatensatz DienstgeberSatzLeeren();

// The employer's data as texts, read by every report header, payslip and ELDA file.
// Field names follow the controls (see Dienstgeberdatensatz); Plz is the decimal text.
struct DienstgeberTexte {
    QString Anrede;            // salutation and title
    QString Name;
    QString Strasse;
    QString Land;              // country code
    QString Plz;               // postcode as decimal text ("0" when none)
    QString Ort;
    QString Telefon1;          // phone and fax
    QString Telefon2;          // e-mail
    QString Telefon3;          // contribution account number
    QString Fax1;              // tax number
    QString Fax2;              // insurance carrier name
    QString Notiz;             // tax office number
    QString Bank;              // DVR or ELDA serial number
    QString Blz;               // Gemeindekennziffer
    QString BankKonto;         // tax office and tax number of the transmitter
    QString VersTraegerCode;   // insurance-carrier code
};
DienstgeberTexte DienstgeberTexteAus(const Dienstgeberdatensatz& satz);

// program-wide: the current employer's texts
extern DienstgeberTexte Dienstgeberangaben;
// the name the employer data window proposes when {DG}.ADR holds no employer record; set by
// every opener of the window to the current short name (at most 50 characters are kept)
extern QString DienstgeberNameVorgabe;

// The first record numbered 1 of {kennung}.ADR, or nothing; nothing behind it is read. EAFehler
// when the file cannot be read (missing, a folder in its place).
bool DienstgeberSatzLesen(const QString& kennung, Dienstgeberdatensatz& satz);

// Fills Dienstgeberangaben from the first record numbered 1 of the current employer's file
// (the default texts when there is none). When the file cannot be read the texts become the
// default ones and EAFehler is raised.
void DienstgeberdatenLaden();

// Saves the employer record (its number is set to 1) of the current employer under the lock
// marker {DG}.SAD: refused with the lock message when the marker exists; replaces record 1 when
// present, else appends it. Returns true when the record was written; false when the save was
// refused or the employer file is not available (the message was shown). Afterwards
// DienstgeberdatenLaden runs in every case.
bool DienstgeberSpeichern(Dienstgeberdatensatz satz);
