#pragma once
// The text viewer: a text file of the working folder as a list of lines in a fixed-pitch
// font, printable. Each caller creates a new viewer (HilfeZeigen); HilfeForm names the newest.
#include <QPointer>
#include <QWidget>
#include <functional>

class QListWidget;
class QPrinter;
class QStatusBar;
class QToolButton;

class THilfeForm : public QWidget {
public:
    // reads the file named by HilfeTextDatei; EAFehler when it cannot be read (no window then)
    explicit THilfeForm(QWidget* parent = nullptr);

    QListWidget* HilfeListBox = nullptr;
    QToolButton* SpeedButton1 = nullptr;  // "an den Drucker senden"
    QToolButton* SpeedButton2 = nullptr;  // "Fenster schliessen"
    QStatusBar* StatusBar1 = nullptr;

    // the file this viewer shows and prints (HilfeTextDatei when it was created)
    const QString& datei() const { return datei_; }

    void FormCreate();
    void SpeedButton1Click();
    void SpeedButton2Click();

    // The print dialog on the preset printer; true when the user chose to print. Tests install
    // their own; an empty function is the system's dialog.
    static std::function<bool(QPrinter&)> druckdialog;

private:
    QString datei_;
};

extern QPointer<THilfeForm> HilfeForm;

// HilfeTextDatei := datei; a new viewer with the caption, not modal, at the screen position
// 5, 5. Errors (a missing file) are raised before any window exists.
void HilfeZeigen(const QString& datei, const QString& titel);
