#pragma once
// "Sonderzahlung berechnen": a special payment for a number of months, from the average or
// the current month's gross pay.
#include "payroll/RechnerFenster.h"

class TSonderzahlungForm : public Rechnerdialog {
    Q_OBJECT
public:
    explicit TSonderzahlungForm(PersFormModell& pf, QWidget* parent = nullptr);
    SonderzahlungRechner& rechner() { return r_; }

    void DurchschnittCheckBoxClick();  // which base is an input: labels and colours
    void Button1Click();               // "Berechnen"
    void Button2Click();               // "Übernehmen": the window's SonderzahlungEdit, then close

protected:
    void showEvent(QShowEvent* e) override;

private:
    PersFormModell& pf_;
    SonderzahlungRechner r_;
};
