#pragma once
// The calendar: a small window on top of the others with a month calendar, for looking up
// dates while working; it opens beside the window it serves. Each opener creates a new one
// (KalenderZeigen); KalenderForm names the newest.
#include <QPointer>
#include <QWidget>

class QCalendarWidget;
class QLabel;
class QPushButton;

class TKalenderForm : public QWidget {
public:
    explicit TKalenderForm(QWidget* parent = nullptr);

    QCalendarWidget* Calendar1 = nullptr;
    QLabel* Monat = nullptr;
    QLabel* Jahr = nullptr;
    QPushButton* Button1 = nullptr;  // "<<<"
    QPushButton* Button2 = nullptr;  // ">>>"

    void FormCreate();
    void Calendar1Change();
    void Button1Click();
    void Button2Click();

protected:
    // Esc closes it
    void keyPressEvent(QKeyEvent* e) override;
};

extern QPointer<TKalenderForm> KalenderForm;

// a new calendar window, shown not modal
void KalenderZeigen();
