#pragma once
// What the wage accounts and the company totals sheet take from one payroll record, decoded
// once from the record bytes, and the pieces of text both reports share.
#include "reports/Listenhilfen.h"

#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <cstring>

struct Ausgabeparameter;

struct Lohnkontosatz {
    // the amounts read, each a stored 6-byte value of the payroll record
    enum Feld {
        Brutto, Sonderzahlung, SZSVfrei, SonstSZ, BruttoGesamt, SachbezuegeAbre, SVFreibetrag,
        SVBeitragsgrundlage, SZueberHBGL, Sueberschreitung, SV_DN_Gesamt, SVBeitragsGrundlageSonderzahlung,
        SV_DN_SZ_Gesamt, SonstSZSV, SV_AbzGes, ServiceEntgelt_eCard, Freibetr, GrundlageLST, LohnsteuerBetrag,
        LstFreibetragSZ, GrundlLstSZ, LstSZ, SonstSZLST, LstGesamt, NettoBetrag, BMVGbetrag, Krankensch,
        NormArbeitszeit, DbDzKommStFreierBetrag, AuslandsTaet, Spesenersatz, Zukunftssicherung, AuslPensDG,
        Vorschuss, Exekution, Auszahlungsbetrag,
        AnzahlFelder
    };

    std::int32_t Monat = 0, Jahr = 0, PersNr = 0;
    std::int32_t Abrechng = 0;            // partial payroll, 0 = the month's main payroll
    std::int32_t gehoertZuStandort = 0;
    bool ueberSechzig = false;            // the month is free of DB and DZ
    QString Bemerkungen;
    long double w[AnzahlFelder] = {};

    long double operator[](Feld f) const { return w[f]; }

    // the key fields of raw payroll-record bytes (the record must be whole)
    static std::int32_t PersNrAus(const char* satz);
    static std::int32_t JahrAus(const char* satz);
    static std::int32_t MonatAus(const char* satz);
    // every value of raw payroll-record bytes; a text's length byte is clamped to its field
    static Lohnkontosatz lesen(const char* satz);

    // The bytes of a record the reports use, copied out whole in RohGroesse bytes, for a
    // report that must keep many records before it writes them (a third of a decoded record).
    // The copy: Monat, Jahr, PersNr, Abrechng, gehoertZuStandort (int32 each), the flag
    // ueberSechzig at RohFlagOffset, the amounts' stored six bytes from RohWerteOffset on.
    static constexpr int RohGroesse = 240;
    static constexpr int RohFlagOffset = 20;
    static constexpr int RohWerteOffset = 21;
    static void rohKopieren(const char* satz, char* roh);
    // every value but the remarks from such a copy, into s
    static void ausRoh(const char* roh, Lohnkontosatz& s);
    // the remarks' 1252 bytes in the record, clamped to their field
    static QByteArrayView BemerkungenAus(const char* satz);
};

// Derived values of one record. Nothing is rounded.
long double SVGrundlageLaufend(const Lohnkontosatz& s);      // SV base + above ceiling - above the sixth
long double SVGrundlageSonderzahlung(const Lohnkontosatz& s); // SV base SZ + above the sixth - above ceiling
long double LohnkontoNetto(const Lohnkontosatz& s, const Ausgabeparameter& p); // per edition with or without the e-card fee
long double DbDzGrundlageKonto(const Lohnkontosatz& s);      // gross + benefits in kind - pay free of the levies
// the employee-provision base of a contribution: x (1 / 1.53) x 100, in this order
long double MVGrundlage(long double mvBeitrag);

// A running sum as the reports keep it: the addition in extended precision, the sum stored as
// a 6-byte value after it (conversion error when it no longer fits).
inline void Aufsummieren(long double& summe, long double wert) { Listen::addieren(summe, wert); }
// to whole cents, an exact half to the even cent (the default rounding mode)
inline long double AufCentGerundet(long double wert) { return __builtin_rintl(wert * 100.0L) * 0.01L; }

// An amount with two decimals right-aligned in breite, as FestBreite writes it; zero, the most
// frequent value of these reports, without going through the formatter.
QString LohnkontoBetrag(long double wert, int breite);

// "Für den Zeitraum von: 1. 3. bis 31.12.2016" or "Für den Zeitraum von:  1 bis  6/2016"
QString LohnkontoZeitraum(std::int32_t vonMonat, std::int32_t bisMonat, std::int32_t jahr);
// the employer's two lines: "Dienstgeber: " + salutation + " " + name, postcode place, street
QString LohnkontoDienstgeber();
QString LohnkontoDienstgeberOrt();
// the tables' rules, 210 characters
const QString& LohnkontoStrich();
const QString& LohnkontoDoppelstrich();

