#pragma once
// The report viewer: lists the report work file and hands its copies to other programs.
// One new viewer per report (ZeigeBericht in output/Bericht.h); DruckShowForm names the newest.
#include "output/Bericht.h"

#include <QStringList>
#include <QWidget>
#include <functional>

class QComboBox;
class QCheckBox;
class QLabel;
class QListView;
class QStatusBar;
class QToolButton;

class TDruckShowForm : public QWidget {
public:
    explicit TDruckShowForm(QWidget* parent = nullptr);
    ~TDruckShowForm() override;

    // takes the lines over at once and selects the first one
    void zeilenSetzen(const QStringList& zeilen);
    // the list font size and the text of the size box (printing and PDF use the box)
    void schriftgradSetzen(int listenSchriftgrad, const QString& schriftgradText);

    // the calendar window lives above this library
    static std::function<void()> kalenderHook;

    // the report's lines
    QListView* ListBox1 = nullptr;
    QComboBox* FontCombobox = nullptr;
    QComboBox* SchriftgradComboBox = nullptr;
    QCheckBox* printLogoCheckBox = nullptr;
    QToolButton* SpeedButton6 = nullptr;
    QStatusBar* StatusBar1 = nullptr;

    // handlers (named as the window's controls and events)
    void FormCreate();
    void ResizeListbox1();
    void SetzeListenBreite();
    void LadeBerichtFont();
    // the list font's family, or the system's fixed font when this system lacks it or draws it
    // with proportional widths; the font box shows the family used, closing saves the one named
    void listenSchriftSetzen(const QString& familie);
    void SchriftgradComboBoxChange();
    void FontComboboxChange();
    void printLogoCheckBoxClick();
    void SpeedButton3Click();
    void SpeedButton6Click();
    void SpeedButton12Click();
    void SpeedButton4Click();
    void SpeedButton13Click();
    void SpeedButton11Click();
    void Label2Click();
    void SpeedButton7Click();
    void SpeedButton8Click();
    void SpeedButton10Click();
    void SpeedButton9Click();
    void Label3Click();
    void Label5Click();
    void FormClose();

protected:
    void resizeEvent(class QResizeEvent* e) override;
    void showEvent(class QShowEvent* e) override;
    void keyPressEvent(class QKeyEvent* e) override;
    void closeEvent(class QCloseEvent* e) override;

private:
    // the list font's family as saved or chosen, which closing saves (the list may show a
    // stand-in of fixed pitch for it)
    QString schriftName_;
};

// "BerichtFont.dat": the text after the last ";" (a final ";" is ignored); empty when missing
// (vorhanden false)
QString BerichtFontLesen(bool* vorhanden = nullptr);
