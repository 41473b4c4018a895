#pragma once
// The start assistant: a small tool window of the main window that walks a new user through six
// first steps. Created when first shown and kept; the main window places and shows it
// (StartAssistentZeigen).
#include "shell/StartAssistent.h"

#include <QHash>
#include <QWidget>
#include <functional>

class QLabel;
class QPlainTextEdit;

class TStartAssistentForm : public QWidget {
    Q_OBJECT
public:
    explicit TStartAssistentForm(QWidget* parent = nullptr);
    ~TStartAssistentForm() override;

    // set by the main window: its command "Dienstnehmer und &Abrechnung", and hiding its
    // welcome panel
    static inline std::function<void()> personaldatenBefehl;
    static inline std::function<void()> starterPanelAusblenden;

    // the current topic, 1 to 6
    int thema() const { return thema_; }
    QWidget* steuerelement(const QString& name) const { return steuer_.value(name); }
    // the first-use colour of the window and its list text (B0FFFF), or white
    void einfaerben(bool ersterStart);

    // handlers
    void FormShow();
    void ThemaClick(int nr);  // Label3Click, Label4Click, Label5Click, Label6Click, Label10Click, Label7Click
    void LinkLabelClick();    // also the pictures
    void Label11Click();      // " Video sehen "
    void ZurueckClick();
    void BeendenClick();
    void NichtMehrAnzeigenClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void aktionAusfuehren(AssistentAktion aktion);
    QLabel* label(const char* name) const;

    int thema_ = 1;
    QHash<QString, QWidget*> steuer_;
    QWidget* Panel1 = nullptr;
    QPlainTextEdit* StartAssistentLabel = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
};

// the program's start assistant
extern TStartAssistentForm* StartAssistentForm;

// The main window's placement of the assistant (created when there is none yet): size, top,
// the first-use colour and hint, then the slide to the main window's right edge.
void StartAssistentZeigen(QWidget* hauptfenster, bool ersterStart);
