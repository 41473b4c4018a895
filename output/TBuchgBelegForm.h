#pragma once
// The documents window "Dokumente": opens the scanned document of a personnel number, any file
// of the employer's documents folder, or the folder itself. A new window for every opening.
#include <QDialog>

class QComboBox;
class QLineEdit;
class QListWidget;

class TBuchgBelegForm : public QDialog {
public:
    explicit TBuchgBelegForm(QWidget* parent = nullptr);

    QLineEdit* PfadEdit = nullptr;
    QLineEdit* BuchungNrEdit = nullptr;
    QComboBox* DateiTypCombobox = nullptr;
    QListWidget* FileListBox1 = nullptr;

    void FormCreate();
    void AnzeigenButtonClick();
    void OeffnenButtonClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void oeffneBeleg(const QString& nummer);
};

// A new documents window, shown modally, freed when closed. The callers in other folders (main
// window, employee window, viewer, L16 preview) all come here.
void DokumenteFensterZeigen(QWidget* eltern = nullptr);
