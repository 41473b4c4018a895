#pragma once
// The employer data window: edits the employer record (number 1 of {DG}.ADR).
#include "store/Dienstgeberdatensatz.h"
#include <QDialog>
#include <QPointer>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QToolButton;

class TAdresseForm : public QDialog {
    Q_OBJECT
public:
    explicit TAdresseForm(QWidget* eltern = nullptr);

    QComboBox* AnredeComboBox;
    QLineEdit* NameEdit;
    QLineEdit* StrasseEdit;
    QLineEdit* LandEdit;
    QLineEdit* PlzEdit;
    QLineEdit* OrtEdit;
    QLineEdit* Telefon1Edit;
    QLineEdit* Telefon2Edit;
    QLineEdit* Telefon3Edit;
    QLineEdit* Fax1Edit;
    QLineEdit* Fax2Edit;
    QLineEdit* VersTraegerCodeEdit;
    QLineEdit* BankEdit;
    QLineEdit* BlzEdit;
    QLineEdit* BankKontoEdit;
    QLineEdit* NotizEdit;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;
    QToolButton* SpeedButton3;
    QLabel* Label7;
    QLabel* Label18;
    QStatusBar* StatusBar1;

    // the record the window edits; bytes the window has no field for stay as read
    const Dienstgeberdatensatz& Satz() const { return satz_; }
    // the record with the fields taken from the controls (texts cut to 80 characters);
    // KonvertierungsFehler for a postcode that is no int32
    Dienstgeberdatensatz SatzAusFeldern() const;

public slots:
    void FormCreate();
    void Button1Click();          // &Speichern
    void Button2Click();          // &Abbrechen
    void Button3Click();          // codes of the insurance carriers
    void SpeedButton1Click();     // Handbuch
    void SpeedButton2Click();     // Abbrechen
    void SpeedButton3Click();     // Standorte
    void Label7Click();           // look-up of municipality codes
    void PlzEditChange();
    void NotizEditExit();
    void Fax1EditExit();
    void BankKontoEditExit();
    void BankEditExit();
    // entering a field: "Hinweis: " + its hint, or one blank for fields without a hint
    void FeldEnter(QWidget* feld);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void felderZeigen();
    Dienstgeberdatensatz satz_;
};

// the newest instance of the window
extern QPointer<TAdresseForm> AdresseForm;

// the web page for looking up municipality codes (shown in Label7)
extern QString GemeindekennzifferAdresse;

// Opens a new instance of the window modally for the current employer (DienstgeberNameVorgabe
// := the current short name first); afterwards Dienstgeberangaben hold the stored data.
void DienstgeberDatenZeigen(QWidget* eltern);
