#pragma once
// The licence agreement dialog: shows "lc.d" and asks for acceptance.
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class TSoftwareLizenzForm : public QDialog {
    Q_OBJECT
public:
    explicit TSoftwareLizenzForm(QWidget* parent = nullptr);
    void FormCreate();
    void ButtonJAClick();
    void ButtonNEINClick();

    QPlainTextEdit* LizenzTextMemo = nullptr;
    QPushButton* ButtonJA = nullptr;
    QPushButton* ButtonNEIN = nullptr;
};

extern TSoftwareLizenzForm* SoftwareLizenzForm;
