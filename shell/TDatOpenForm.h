#pragma once
// The employer dialog: lists the employers, creates, selects and deletes them.
#include <QDialog>
#include <QPointer>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStatusBar;
class QToolButton;

class TDatOpenForm : public QDialog {
    Q_OBJECT
public:
    explicit TDatOpenForm(QWidget* eltern = nullptr);

    QLabel* Label3;
    QLabel* Label4;
    QGroupBox* GroupBox1;       // "bestehende Dienstgeber:"
    QListWidget* FileListBox1;
    QPushButton* Button3;
    QPushButton* Button4;
    QGroupBox* GroupBox2;       // "neuen Dienstgeber anlegen:"
    QLabel* Label1;
    QLineEdit* Edit1;
    QPushButton* Button1;
    QPushButton* Button2;
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;
    QStatusBar* StatusBar1;

    // the list read afresh from the working folder
    void ListeEinlesen();
    // invites a new name: Edit1 light yellow and focused
    void NeuenNamenAnbieten();
    // the selected list entry, empty when none
    QString Auswahl() const;

public slots:
    void Button1Click();          // &Anlegen
    void Button2Click();          // &Abbrechen
    void Button3Click();          // A&uswählen
    void Button4Click();          // &Löschen
    void Edit1Change();
    void Edit1Click();
    void FileListBox1Click();
    void FileListBox1DblClick();
    void SpeedButton1Click();     // Abbrechen
    void SpeedButton2Click();     // Handbuch

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void kennungAnzeigen();
    void grundzustand();
};

// the newest instance of the dialog
extern QPointer<TDatOpenForm> DatOpenForm;

// Shows the current short name in the main window's DienstgeberLabel (any top-level window
// with a child of that name).
void DienstgeberLabelAktualisieren();

class THauptmenue;
// The employer commands of the main window: "neu" and "&Dienstgeber auswählen" (Ctrl+F) at the
// top of its "&Dienstgeber" menu, "&Dienstgeber-Daten bearbeiten" (Ctrl+D) at the top of its
// "&Bearbeiten" menu (objectName "Bearbeiten1"; made behind "&Dienstgeber" when missing).
void DienstgeberMenueFuellen(THauptmenue* hauptmenue);

// Opens a new instance of the dialog modally, Label4 set to the current short name; with neu
// Edit1 invites a new name ("neu" of the main window's Dienstgeber menu).
void DienstgeberAuswahlZeigen(QWidget* eltern, bool neu);
