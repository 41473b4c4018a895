#pragma once
// "Ersatzleistungen für Urlaubsentgelt berechnen": the compensation for untaken holiday on
// leaving, added to the employee window's other pay and special payment. The divisor days
// are kept per employer in {DG}UrlErsatzTage.dat.
#include "payroll/RechnerFenster.h"

class TUrlaubsAbfindungForm : public Rechnerdialog {
    Q_OBJECT
public:
    explicit TUrlaubsAbfindungForm(PersFormModell& pf, QWidget* parent = nullptr);
    UrlaubsAbfindungRechner& rechner() { return r_; }

    // after a take-over, before the dialog closes (the window disables its launcher)
    std::function<void()> uebernommen;

    void Button1Click();  // "&Berechnen"
    void Button2Click();  // "Übernehmen"

protected:
    void showEvent(QShowEvent* e) override;

private:
    PersFormModell& pf_;
    UrlaubsAbfindungRechner r_;
};
