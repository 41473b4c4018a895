#include "output/TsendenAnDruckerForm.h"

#include <QLabel>
#include <QVBoxLayout>

TsendenAnDruckerForm::TsendenAnDruckerForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("sendenAnDruckerForm"));
    setWindowTitle(QStringLiteral("Bericht an den Drucker senden"));
    auto* l = new QVBoxLayout(this);
    for (const char* t : {"der Bericht wird an den", "Drucker gesendet ..."}) {
        auto* z = new QLabel(QString::fromUtf8(t), this);
        QFont f = z->font();
        f.setBold(true);
        z->setFont(f);
        l->addWidget(z);
    }
    InfoLabel = new QLabel(this);
    InfoLabel->setObjectName(QStringLiteral("InfoLabel"));
    l->addWidget(InfoLabel);
    setMinimumWidth(320);
}

void TsendenAnDruckerForm::anzeigen(const QString& text) {
    InfoLabel->setText(text);
    InfoLabel->repaint();
}

TsendenAnDruckerForm& SendenAnDruckerForm() {
    static TsendenAnDruckerForm* f = new TsendenAnDruckerForm;
    return *f;
}
