#pragma once
// "Lohnsteuer für Tageslohn berechnen": the wage tax of pay for some days, computed as for a
// month of 30 such days by the edition's monthly tariff and taken for the actual days; it
// replaces the computed wage tax of the employee window.
#include "payroll/RechnerFenster.h"

class TTagesLohnsteuerForm : public Rechnerdialog {
    Q_OBJECT
public:
    explicit TTagesLohnsteuerForm(PersFormModell& pf, QWidget* parent = nullptr);
    TagesLohnsteuerRechner& rechner() { return r_; }

    void Button1Click();  // "&Berechnen"
    void Button2Click();  // "Üb&ernehmen"

protected:
    void showEvent(QShowEvent* e) override;

private:
    PersFormModell& pf_;
    TagesLohnsteuerRechner r_;
};
