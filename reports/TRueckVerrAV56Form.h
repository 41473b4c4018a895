#pragma once
// The dialog "Rückverrechnung geringf. DN C14": the current and special-payment bases of the
// refund rows, of which only C14 is shown. Opened modeless from the options window.
#include <QDialog>

class TRueckVerrAV56Form : public QDialog {
public:
    explicit TRueckVerrAV56Form(QWidget* parent = nullptr);
    void zeigen();
};
