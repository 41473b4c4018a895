#pragma once
// The SEPA window "SEPA-Überweisungsdatei erstellen": the employer's account, the execution
// date and the target file of the month's transfer file, opened after the transfer list. Built
// from one control table; the values live in a SepaModell, bound by one Feldbindung.
// "Abbrechen", Esc and the close box write nothing.
#include "reports/SepaModell.h"

#include <QDialog>
#include <QHash>
#include <functional>

class Feldbindung;
class QStatusBar;

class TSepaForm : public QDialog {
public:
    // sets SepaFensterOeffnen to open this window
    explicit TSepaForm(QWidget* parent = nullptr);
    ~TSepaForm() override;

    // the save dialog: the file chosen from the proposed one, empty when cancelled (tests put a
    // scripted one in its place)
    static std::function<QString(QWidget* fenster, const QString& vorschlag)>& Dateiwahl();

    // a new run for this selection, shown modeless in front
    void zeigen(const SepaAuswahl& auswahl);

    // ---- handlers ----
    void OKButtonClick();
    void AbbrechenButtonClick();
    void KalenderButtonClick();
    void DateiButtonClick();
    void FeldBetreten(const QString& name);

    SepaModell& modell() { return modell_; }
    QWidget* steuer(const QString& name) const { return steuer_.value(name); }

    void reject() override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void aufbauen();

    SepaModell modell_;
    Feldbindung* bindung_ = nullptr;
    QHash<QString, QWidget*> steuer_;
    QStatusBar* StatusBar1 = nullptr;
};
