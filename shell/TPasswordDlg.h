#pragma once
// The login dialog: fixed user, masked password.
#include <QDialog>
#include <QFont>
#include <QString>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;

class TPasswordDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPasswordDlg(QWidget* parent = nullptr);
    // shows the dialog modally: the entered password, or nothing when cancelled
    std::optional<QString> Abfragen();
    void OKBtnClick();
    void CancelBtnClick();

    QComboBox* BenutzerComboBox = nullptr;
    QLineEdit* Password = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

private:
    QString eingabe_;
};

extern TPasswordDlg* PasswordDlg;

// the width a dialog needs for its whole caption in the title bar (title text, icon, close box,
// frame), at most the screen's width
int TitelBreite(const QString& titel, const QFont& schrift);
