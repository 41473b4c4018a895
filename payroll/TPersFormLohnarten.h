#pragma once
// The dialog "mehr Lohnarten": ten rows of code, count, text, rate, the three liability boxes
// and the amount, bound to the program-wide rows Lohnarten(). Created once; every close
// recomputes the rows (a count or rate that is no number keeps the dialog open).
#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QStatusBar;
class LohnartenModell;
class PersFormModell;

class TPersFormLohnarten : public QDialog {
    Q_OBJECT
public:
    // m: the employee window's working memory (period and employee of "Werte vom Vormonat")
    explicit TPersFormLohnarten(PersFormModell& m, QWidget* parent = nullptr);
    TPersFormLohnarten(PersFormModell& m, LohnartenModell& zeilen, QWidget* parent = nullptr);
    ~TPersFormLohnarten() override;

    // "Liste der Codes ..." shows "Lohnarten.TXT" in the text viewer ("INFO: Lohnarten")
    // through the shell's hook (platform/Hilfsfenster.h)

    void BetraegeBerechnen();  // through the event wrapper
    void anzeigen();           // model -> controls, signals blocked

    void done(int r) override;

protected:
    void closeEvent(QCloseEvent* e) override;
    // it opens with the focus in its first field
    void showEvent(QShowEvent* e) override;
    // entering a control shows "Hinweis: " and its hint in the status bar
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool schliessenErlaubt();

    struct Zeile {
        QLineEdit* code;
        QLineEdit* anzahl;
        QLineEdit* text;
        QLineEdit* satz;
        QCheckBox* lst;
        QCheckBox* sv;
        QCheckBox* db;
        QLineEdit* betrag;
    };
    PersFormModell& m_;
    LohnartenModell& z_;
    std::array<Zeile, 10> zeilen_{};
    QLineEdit* summe_ = nullptr;
    QLabel* freiBetr_ = nullptr;
    QLabel* label9_ = nullptr;
    QCheckBox* mitAnzahl_ = nullptr;
    QStatusBar* status_ = nullptr;
    std::function<void()> vorher_;
};
