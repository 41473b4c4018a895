#pragma once
// The progress window of a print run: shown while the pages go to the printer.
#include <QDialog>

class QLabel;

class TsendenAnDruckerForm : public QDialog {
public:
    explicit TsendenAnDruckerForm(QWidget* parent = nullptr);
    QLabel* InfoLabel = nullptr;
    // sets the progress text and repaints at once
    void anzeigen(const QString& text);
};

// the one instance (created at its first use)
TsendenAnDruckerForm& SendenAnDruckerForm();
