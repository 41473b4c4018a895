#pragma once
// The calculators of the employee window, without any widget: partial salary, special
// payment, holiday compensation and daily wage tax. Each keeps the texts of its fields in a
// Rechnermodell (by control name) and computes on them as they are shown, so every
// intermediate amount is rounded to what the field displays. Results go into the employee
// window's working memory only on "Übernehmen".
// Every handler may raise LohnFehler (conversion, division by zero, file errors); a handler
// that raises has written nothing, neither into its own fields nor into the employee window.
#include "payroll/PersFormModell.h"
#include "platform/Feldmodell.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

// The texts and check states of one calculator's fields.
class Rechnermodell : public Feldmodell {
public:
    // told after a field's text or check state changed
    std::function<void(const QString& name)> geaendert;

    // a field with its own text
    void feld(const QString& name, const QString& start);
    // a field whose text is kept elsewhere: reads and writes go to *ziel
    void verweis(const QString& name, QString* ziel);
    void haken(const QString& name, bool start);

    bool hat(const QString& name) const { return felder_.contains(name); }
    const QStringList& namen() const { return reihenfolge_; }

    // an unknown name is a programming error (std::logic_error)
    const QString& text(const QString& name) const;
    void setText(const QString& name, const QString& text);
    bool angehakt(const QString& name) const;
    void setAngehakt(const QString& name, bool an);

    // "'%s' ist kein gültiger Fließkommawert"
    long double zahl(const QString& name) const;
    // "'%s' ist kein gültiger Integerwert"
    std::int32_t ganzzahl(const QString& name) const;

    // for the window binding
    bool feldVorhanden(const QString& name) const override { return hat(name); }
    QString feldText(const QString& name) const override { return text(name); }
    bool feldAngehakt(const QString& name) const override { return angehakt(name); }
    void eingegeben(const QString& name, const QString& t) override { setText(name, t); }
    void geklickt(const QString& name, bool an) override { setAngehakt(name, an); }

private:
    struct Feld {
        QString eigen;
        QString* ziel = nullptr;
        bool istHaken = false;
        bool an = false;
    };
    Feld& suchen(const QString& name);
    const Feld& suchen(const QString& name) const;
    QHash<QString, Feld> felder_;
    QStringList reihenfolge_;
};

// Fixed point, two decimals, at most 10 significant digits: the form of every result.
// A value that is not finite raises "Gleitkommaüberlauf", so no field ever shows inf or NaN.
QString RechnerBetrag(long double wert);

// ---- partial salary ("Gehalt berechnen") ----------------------------------------------------
// The days field is the program-wide TeilGehaltTage that the compute command reads.
class TeilGehaltRechner {
public:
    explicit TeilGehaltRechner(QString& tage);
    TeilGehaltRechner();  // bound to TeilGehaltTage

    Rechnermodell m;  // MonatsGehaltEdit, TageEdit, Tage_MonatEdit, GehaltEdit

    void TageEditChange();                      // after every change of TageEdit
    void ZahlfeldExit(const QString& name);     // MonatsGehaltEdit, GehaltEdit
    void Berechnen();
    void Uebernehmen(PersFormModell& pf);       // the window's GehaltEdit
};

// The day field's rule on every change: only digits ("0" when none remain); above 31 the
// message "Anzahl Tage ist nicht plausibel" and "30".
QString TeilGehaltTageRegel(const QString& text);
// Sets TeilGehaltTage by that rule (the copy from "SV-Lst.Tage" and from a loaded record).
void TeilGehaltTageSetzen(const QString& text);

// ---- special payment ("Sonderzahlung berechnen") --------------------------------------------
class SonderzahlungRechner {
public:
    SonderzahlungRechner();
    // DurchschnittCheckBox, BruttoLfdEdit, BruttoDurchschnittEdit, AnzahlMonateEdit,
    // SonderZahlungEdit
    Rechnermodell m;

    void ZahlfeldExit(const QString& name);
    void Berechnen();
    void Uebernehmen(PersFormModell& pf);       // the window's SonderzahlungEdit
};

// ---- holiday compensation ("Ersatzleistungen für Urlaubsentgelt berechnen") -----------------
// The divisor days of the employer, as digits without a line end
QString UrlErsatzTageDatei();

class UrlaubsAbfindungRechner {
public:
    UrlaubsAbfindungRechner();
    Rechnermodell m;

    void Laden();          // showing: TageEdit from the divisor-days file, when there is one
    void TageEditExit();   // check the divisor days and save them
    void Berechnen();
    // true when the amounts were added to the window; false after the message that the
    // total is 0,00
    bool Uebernehmen(PersFormModell& pf);
};
// shown after the dialog closed on a take-over
extern const QString UrlaubsAbfindungUebernommen;

// ---- daily wage tax ("Lohnsteuer für Tageslohn berechnen") ----------------------------------
class TagesLohnsteuerRechner {
public:
    TagesLohnsteuerRechner();
    // BruttoBezugEdit, TageEdit, TagesLohnEdit, AlleinErzVerdCheckBox, TagesLohnsteuerEdit
    Rechnermodell m;

    void TageEditChange();
    // the monthly tariff of the installed edition; the child count from the window
    void Berechnen(const PersFormModell& pf);
    void Uebernehmen(PersFormModell& pf);       // LohnsteuerBetragEdit, LstBerechnen cleared
};
// shown one after the other after the dialog closed on a take-over
extern const QString TagesLohnsteuerUebernommen1;
extern const QString TagesLohnsteuerUebernommen2;

// ---- filling a calculator from the employee window before it is shown ------------------------
// Each reads what it needs first, so a text that does not convert raises before anything is
// written.
void TeilGehaltVorbereiten(const PersFormModell& pf, TeilGehaltRechner& r);
// Asks whether to compute and save first; false on "Nein" (nothing computed, nothing shown).
// "Ja" runs berechnen (the compute command), then fills the calculator whatever it did.
bool SonderzahlungVorbereiten(const PersFormModell& pf, SonderzahlungRechner& r,
                              const std::function<void()>& berechnen);
// false after the message when month, year or family name is empty
bool UrlaubsAbfindungVorbereiten(const PersFormModell& pf, UrlaubsAbfindungRechner& r);
bool TagesLohnsteuerVorbereiten(const PersFormModell& pf, TagesLohnsteuerRechner& r);
