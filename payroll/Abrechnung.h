#pragma once
// The month's payroll calculation on the working memory of the employee window.
// Every step reads field texts, computes in extended precision and writes its result back as
// text; later steps read that text again, so each shown amount is rounded before it is used
// further. Working values between steps are held as they would be stored (Gleitzahl6).
// A field that is not a number ends the calculation with the conversion error; the fields
// written so far keep their new texts, and nothing is stored.
#include "payroll/PersFormModell.h"

#include <QString>
#include <cstdint>
#include <vector>

// Program-wide values, 0 at start.
// Sums of the extra wage types (set by their dialog): the ten rows, and the parts of them
// free of wage tax, of social insurance and of DB and municipal tax.
extern long double LohnartenSumme;
extern long double LohnartenLstFrei;
extern long double LohnartenSVFrei;
extern long double LohnartenDBKommFrei;
// Set anew by every calculation and read by the payroll-record store right after it.
extern long double SonderzahlungenBisher;  // SV-liable special payments of the earlier months
extern long double SZUeberHBGLGesamt;
extern long double ueberMaxSVBeitrGrdlSZUeberJSechstel_SV;
extern long double SZUeberHBGLDifferenz;

// The values of one earlier payroll record that the annual sixth needs.
struct FruehereAbrechnung {
    std::int32_t monat = 0;
    std::int32_t abrechng = 0;  // partial payroll, 0 or 1
    long double brutto = 0;
    long double sachbezuegeAbre = 0;
    long double lstFreibetragSZ = 0;
    long double sonderzahlung = 0;
    long double szsvfrei = 0;
};

// The earlier months of an employee's year, as the payroll file holds them.
class FruehereAbrechnungen {
public:
    virtual ~FruehereAbrechnungen() = default;
    // For each month 1 .. vorMonat - 1 of the year and each partial payroll 0 and 1: the
    // LAST record with that key, when there is one. Any order.
    virtual std::vector<FruehereAbrechnung> lesen(std::int32_t persNr, std::int32_t jahr,
                                                  std::int32_t vorMonat) = 0;
};

// Over the payroll file basis + "." + endung, read once per call. A file that is not
// accessible raises EAFehler 103, as reading a payroll record does.
class AbrechnungsdateiQuelle : public FruehereAbrechnungen {
public:
    explicit AbrechnungsdateiQuelle(QString basis, QString endung = QStringLiteral("ABR"))
        : basis_(std::move(basis)), endung_(std::move(endung)) {}
    std::vector<FruehereAbrechnung> lesen(std::int32_t persNr, std::int32_t jahr, std::int32_t vorMonat) override;

private:
    QString basis_, endung_;
};

// Fills every empty number field with its zero text ("0,00", "0" or "01"); a text of blanks
// is not empty. JahressechstelEdit is filled only in an edition with the manual sixth.
void LeereFelderNullen(PersFormModell& m);
// Sets the result fields to "0,00" before a calculation; JahressechstelEdit only when the
// sixth is not entered by hand.
void ErgebnisfelderLeeren(PersFormModell& m);

// true when the group in BeitragsgruppeComboBox may get the low-income reduction of the
// unemployment contribution (the apprentice groups only in an edition that has them)
bool AMPFGGruppe(const PersFormModell& m);

// One calculation. The steps run in order through berechnen(); the step groups are public so
// that tests and the manual-sixth aid can run parts of it.
class Abrechnung {
public:
    Abrechnung(PersFormModell& m, FruehereAbrechnungen& quelle) : m_(m), quelle_(quelle) {}

    // all steps of the month, 1 to 31
    void berechnen();

    void vorbereiten();                // steps 1 to 5
    void bruttobezuege();              // steps 6 to 11
    void jahressechstelBerechnen();    // step 12
    void sonderzahlungenAufteilen();   // step 13
    void bruttoGesamtUndBMVG();        // step 14
    void svFreibetrag();               // step 15
    void sonderzahlungsHoechstwerte(); // step 16
    void beitragsgrundlage();          // step 17
    void beitragsgrundlageSZ();        // step 18
    void anteilfelderNullen();         // step 19
    void beitragssaetze();             // step 20
    void dienstnehmeranteile();        // step 21
    void ampfg();                      // step 22
    // step 22, 5: part of the special-payment reduction moves to regular pay
    void ampfgSonderzahlungVerschieben();
    void zwanzigProzentRegel();        // step 23
    void svAbzug();                    // step 24
    void steuerfreieBetraege();        // step 25
    void lohnsteuergrundlage();        // step 26
    void sonderzahlungsFreibetrag();   // step 27
    void lohnsteuer();                 // step 28
    void sonderzahlungsSteuer();       // step 29
    void pendlerEuro();                // step 30
    void nettoUndAuszahlung();         // step 31

    // the gross pay of the year so far: earlier records' Brutto + SachbezuegeAbre and this
    // month's BruttoEdit + SachbezuegeAbreEdit
    long double bruttoBisher();

    // working values of the running calculation
    long double SteuerfreieZuschlaege = 0;
    long double KUWFbasisSzUeberSechstel = 0;
    long double Gehaltsanteil = 0;
    long double Nachtbetrag = 0;
    long double GedeckelteGrundlage = 0;  // contribution base of regular pay after step 17
    long double SZSVfreiDifferenz = 0;    // SV-free special payment above the sixth not in SZUeberHBGLGesamt
    long double AMPFGVerhaeltnis = 1;     // share of the special-payment reduction moved to regular pay

private:
    PersFormModell& m_;
    FruehereAbrechnungen& quelle_;
};

// The calculation over the current employer's payroll file (Dienstgeberkennung + ".ABR").
void AbrechnungBerechnen(PersFormModell& m);
void AbrechnungBerechnen(PersFormModell& m, FruehereAbrechnungen& quelle);
void JahressechstelBerechnen(PersFormModell& m, FruehereAbrechnungen& quelle);
long double BruttoBisherBerechnen(PersFormModell& m, FruehereAbrechnungen& quelle);
