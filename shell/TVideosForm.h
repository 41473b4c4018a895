#pragma once
// The training videos window: link labels that start the videos, the manual and the guide to
// insured-person notifications. Created when first shown and kept, shown modeless by every caller.
#include <QWidget>

class TVideosForm : public QWidget {
    Q_OBJECT
public:
    explicit TVideosForm(QWidget* parent = nullptr);
    ~TVideosForm() override;

protected:
    // Esc closes the window as its close box does
    void keyPressEvent(QKeyEvent* e) override;
};

// the program's training videos window
extern TVideosForm* VideosForm;

// shows the window, not modal (created when there is none yet), whole on the screen; over a
// modal window in front (the employee window) it becomes that window's child so it takes input,
// and the window manager keeps it over that window
void VideosZeigen();
