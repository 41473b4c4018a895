#pragma once
// The Vienna employer-levy dialog "  DGA-Daten erfassen": twelve months of five values, built
// from a control table; the threshold text is bound by a Feldbindung to DGAdatenKopf, the
// grid's rows keep their own editing on the program's grid (DGAdaten). Shown modally by the
// dispatcher before the municipal tax declaration; OK writes {DG}+"DGAOpt.dat".
#include "reports/DGAdaten.h"

#include <QDialog>
#include <QHash>

class Feldbindung;
class QLineEdit;
class QStatusBar;

// the address of the city's information page and of its online levy declaration (settings)
extern QString DGAInfoAdresse;
extern QString DGAErklaerungAdresse;

class TDGAdatenForm : public QDialog {
public:
    explicit TDGAdatenForm(QWidget* parent = nullptr);
    ~TDGAdatenForm() override;

    // the threshold text and the two kinds of option file into the grid (EAFehler when a present
    // file cannot be read)
    void FormShow();
    // FormShow, then modal until OK or the close box
    void ModalZeigen();
    // OK: "DGAOpt.dat" from the sixty texts, then closed
    void weiterButtonClick();
    void Label19Click();
    void Label22Click();
    // leaving a field: the decimal test of January to March of the amount column
    void FeldVerlassen(const QString& name);

    QWidget* steuer(const QString& name) const { return steuer_.value(name); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void aufbauen();
    // the grid's texts into the edits, without running their handlers
    void anzeigen();

    DGAdatenKopf kopf_;
    Feldbindung* bindung_;
    QHash<QString, QWidget*> steuer_;
    QStatusBar* StatusBar1 = nullptr;
    bool verlassenLaeuft_ = false;
};
