#pragma once
// "Gehalt berechnen": the salary for some days of a month. Its day field is the day count
// that the compute command of the employee window reads (TeilGehaltTage).
#include "payroll/RechnerFenster.h"

class TTeilGehaltForm : public Rechnerdialog {
    Q_OBJECT
public:
    // pf: the employee window's working memory, where "Übernehmen" writes
    explicit TTeilGehaltForm(PersFormModell& pf, QWidget* parent = nullptr);
    TeilGehaltRechner& rechner() { return r_; }

    void Button1Click();  // "Berechnen"
    void Button2Click();  // "Übernehmen": the window's GehaltEdit, then close

protected:
    void showEvent(QShowEvent* e) override;

private:
    PersFormModell& pf_;
    TeilGehaltRechner r_;
};
