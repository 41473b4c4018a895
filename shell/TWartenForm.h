#pragma once
// The splash shown while the program starts; its timer closes it as soon as a message loop runs.
#include <QWidget>

class QTimer;

class TWartenForm : public QWidget {
    Q_OBJECT
public:
    explicit TWartenForm(QWidget* parent = nullptr);
    // shows the splash at once and starts the timer
    void Zeigen();
    void Timer1Timer();

    QTimer* Timer1 = nullptr;
};

extern TWartenForm* WartenForm;
