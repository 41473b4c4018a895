#pragma once
// The main window: menu bar and the box with the current employer. Closing it ends the
// program after the automatic backup.
#include <QMainWindow>

class QAction;
class QLabel;
class QMenu;

class THauptmenue : public QMainWindow {
    Q_OBJECT
public:
    explicit THauptmenue(QWidget* parent = nullptr);

    // the menu "&Dienstgeber" (objectName "Dienstgeber1"); the employer commands are inserted
    // before its first item ("&Kennwort ändern")
    QMenu* DienstgeberMenue() const { return Dienstgeber1; }
    QMenu* ExtrasMenue() const { return Extras1; }
    // shows the current Dienstgeberkennung in DienstgeberLabel (after create or select)
    void DienstgeberAnzeigen();

    // handlers
    void FormCreate();
    void FormShow();
    void FormClose();
    void Beenden1Click();
    void Kennwortndern1Click();
    void Lohndatenfreigeben1Click();
    void Autobackupausschalten1Click();

signals:
    // the window has closed: the program ends, whatever other windows are still open
    void geschlossen();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void oberflaecheAufbauen();

    QMenu* Dienstgeber1 = nullptr;
    QMenu* Extras1 = nullptr;
    QAction* Kennwortndern1 = nullptr;
    QAction* Beenden1 = nullptr;
    QAction* Lohndatenfreigeben1 = nullptr;
    QAction* Autobackupausschalten1 = nullptr;
    QLabel* DienstgeberLabel = nullptr;
};

// the program's main window
extern THauptmenue* Hauptmenue;
