#pragma once
// The report options window "Optionen für Bericht": one window in which every report is
// parameterised. Created once; the report launchers prepare and show it (modeless), OK saves
// the options and runs the dispatcher. Built from one control table.
#include "reports/DruOptFenster.h"

#include <QDialog>
#include <QHash>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QStatusBar;
class TDGAdatenForm;
class TDZForm;
class TRueckVerrAV56Form;

class TDruOptForm : public QDialog, public DruOptFenster {
public:
    explicit TDruOptForm(QWidget* parent = nullptr);
    ~TDruOptForm() override;

    // ---- DruOptFenster ----
    QString text(const QString& name) const override;
    void setzeText(const QString& name, const QString& text) override;
    bool angehakt(const QString& name) const override;
    void setzeAngehakt(const QString& name, bool an) override;
    bool sichtbar(const QString& name) const override;
    void setzeSichtbar(const QString& name, bool an) override;
    void setzePosition(const QString& name, int links, int oben) override;
    int auswahl(const QString& name) const override;
    void setzeStatus(const QString& text) override;
    void zeigen() override;
    void schliessen() override;
    void AbbrechenClick() override;
    void VersteckeOptionen() override;

    // ---- handlers ----
    void FormCreate();
    void FormShow();
    void FormClose();
    void druckOKClick();
    // the change handler of a field: its filter on every new text of an edit, on the user's
    // typing only in a combo box
    void FeldGeaendert(const QString& name);
    // entering a field: its hint in the status bar
    void FeldBetreten(const QString& name);
    // leaving a field: its exit rule (amount formatting, decimal test, empty line count)
    void FeldVerlassen(const QString& name);
    void ELDADateiCheckBoxClick();
    void CheckBox1Click();
    void SpeedButton1Click();
    void SpeedButton3Click();
    void KostenstellenSpeedButtonClick();
    void DZButtonClick();
    void RueckVerrAV56SpeedButtonClick();
    void AuslandstaetHilfeLabelClick();
    void AufloesHilfeClick();

    QWidget* steuer(const QString& name) const;
    // the levy dialogs, created with the window and living as long as it
    TDZForm* DZForm() const { return dzForm_; }
    TDGAdatenForm* DGAdatenForm() const { return dgaForm_; }
    TRueckVerrAV56Form* RueckVerrAV56Form() const { return rueckVerrForm_; }

    // Escape closes the window as its close box does
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void aufbauen();
    void verstecken(const QStringList& namen);

    QHash<QString, QWidget*> steuer_;
    QStatusBar* StatusBar1 = nullptr;
    // a message box taking the activation must not run a leave rule again
    bool verlassenLaeuft_ = false;
    TDZForm* dzForm_ = nullptr;
    TDGAdatenForm* dgaForm_ = nullptr;
    TRueckVerrAV56Form* rueckVerrForm_ = nullptr;
};
