#pragma once
// The file-name dialog of the PDF export: the target folder is the working folder and cannot be
// changed; every opening proposes "Kalmora".
#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

class TPDFSpeichernUnterForm : public QDialog {
public:
    explicit TPDFSpeichernUnterForm(QWidget* parent = nullptr);

    QListWidget* DirectoryListBox1 = nullptr;
    QListWidget* FileListBox1 = nullptr;
    QLineEdit* DateiNameEdit = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

    void FormShow();
    // reads the "*.PDF" files of the working folder again (nothing selected)
    void DateilisteLesen();
    void FileListBox1Change();
    void FileListBox1DblClick();
    void DateiNameEditChange();
    void Button1Click();
    void Button2Click();

protected:
    void showEvent(QShowEvent* e) override;
};

// the one instance (created at its first use)
TPDFSpeichernUnterForm& PDFSpeichernUnterForm();
