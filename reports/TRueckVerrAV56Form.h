#pragma once
// The dialog "Rückverrechnung geringf. DN C14": twelve amount edits (decimal comma, "0" at
// the start), of which only the row C14 is shown; "&OK" closes it. Created once with the
// other windows; the contribution statement reads it and never changes it.
#include "reports/RueckVerrAV56.h"

#include <QDialog>
#include <QHash>

class QLineEdit;

class TRueckVerrAV56Form : public QDialog, public RueckVerrAV56Fenster {
public:
    explicit TRueckVerrAV56Form(QWidget* parent = nullptr);
    ~TRueckVerrAV56Form() override;
    QString text(const QString& name) const override;
    void setzeText(const QString& name, const QString& text);

private:
    QHash<QString, QLineEdit*> edits_;
};
