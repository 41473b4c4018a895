#pragma once
// The one-time hint of the PDF export about PDF printers.
#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class QLabel;

class TPDFAuswahlForm : public QDialog {
public:
    explicit TPDFAuswahlForm(QWidget* parent = nullptr);

    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* integriertesPDFButton = nullptr;
    QLabel* Label1 = nullptr;

    void FormShow();
    void BitBtn1Click();
    void integriertesPDFButtonClick();
    void Label1Click();

protected:
    void showEvent(QShowEvent* e) override;
};

// the one instance (created at its first use)
TPDFAuswahlForm& PDFAuswahlForm();
