#include "payroll/RechnerFenster.h"

#include "platform/Dialoge.h"
#include "platform/Ereignis.h"
#include "platform/Feldbindung.h"
#include "platform/Shell.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QColor RechnerFarbePflicht() { return QColor(255, 255, 185); }
QColor RechnerFarbeBerechnet() { return QColor(192, 192, 192); }
QColor RechnerFarbeErgebnis() { return QColor(255, 255, 0); }

std::function<void()>& Rechnerdialog::kalenderOeffnen() {
    static std::function<void()> f;
    return f;
}

Rechnerdialog::Rechnerdialog(QWidget* parent) : QDialog(parent) {}

// before the widgets: the calculator's model has gone with the derived dialog
Rechnerdialog::~Rechnerdialog() { delete bindung_; }

void Rechnerdialog::aufbauen(Rechnermodell& m, const QString& titel, const Rechnerzeile* zeilen,
                             std::size_t anzahl, bool festeGroesse) {
    bindung_ = new Feldbindung(m, this);
    setWindowTitle(titel);
    QFont schrift(QStringLiteral("Arial"));
    schrift.setPointSize(8);
    setFont(schrift);
    setSizeGripEnabled(false);

    auto* g = new QGridLayout(this);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(4);
    for (std::size_t i = 0; i < anzahl; ++i) {
        const Rechnerzeile& z = zeilen[i];
        const QString name = QString::fromLatin1(z.name);
        const QString text = QString::fromUtf8(z.text);
        QWidget* w = nullptr;
        switch (z.k) {
        case RK::Edit: {
            auto* e = new QLineEdit(this);
            e->setFixedWidth(110);
            e->setAlignment(Qt::AlignRight);
            QColor farbe;
            if (z.fl & RF::Pflicht) farbe = RechnerFarbePflicht();
            if (z.fl & RF::Berechnet) farbe = RechnerFarbeBerechnet();
            if (z.fl & RF::Ergebnis) farbe = RechnerFarbeErgebnis();
            if (farbe.isValid()) {
                QPalette p = e->palette();
                p.setColor(QPalette::Base, farbe);
                e->setPalette(p);
            }
            if (!text.isEmpty() && z.c > 0) {
                auto* l = new QLabel(text, this);
                l->setObjectName(name + QStringLiteral("Beschriftung"));
                l->setBuddy(e);
                g->addWidget(l, z.r, z.c - 1);
                steuer_.insert(l->objectName(), l);
                if (z.fl & RF::Versteckt) l->hide();
            }
            w = e;
            break;
        }
        case RK::Check: {
            w = new QCheckBox(text, this);
            break;
        }
        case RK::Text: {
            auto* l = new QLabel(text, this);
            if (z.fl & RF::Fett) {
                QFont f = l->font();
                f.setBold(true);
                l->setFont(f);
            }
            w = l;
            break;
        }
        case RK::Knopf: {
            auto* b = new QPushButton(text, this);
            b->setAutoDefault(false);
            b->setDefault(z.fl & RF::Standard);
            w = b;
            break;
        }
        }
        if (!name.isEmpty()) {
            w->setObjectName(name);
            steuer_.insert(name, w);
            bindung_->binden(w);
        }
        if (z.hint) w->setToolTip(QString::fromUtf8(z.hint));
        g->addWidget(w, z.r, z.c, 1, z.span);
        if (z.fl & RF::Versteckt) w->hide();
    }
    m.geaendert = [this](const QString& name) { bindung_->zeigen(name); };
    anzeigen();
    if (festeGroesse) layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void Rechnerdialog::anzeigen() { bindung_->alleZeigen(); }

void Rechnerdialog::beiAenderung(const QString& name, std::function<void()> f) { bindung_->beiAenderung(name, std::move(f)); }

void Rechnerdialog::beimVerlassen(const QString& name, std::function<void()> f) {
    bindung_->beimVerlassen(steuer_.value(name), [f = std::move(f)] { Ausfuehren(f); });
}

void Rechnerdialog::beiKlick(const QString& name, std::function<void()> f) {
    if (auto* b = qobject_cast<QAbstractButton*>(steuer_.value(name)))
        connect(b, &QAbstractButton::clicked, this, [f = std::move(f)] { Ausfuehren(f); });
}

void Rechnerdialog::bildknoepfeVerbinden() {
    beiKlick(QStringLiteral("KalenderButton"), [] {
        if (kalenderOeffnen())
            kalenderOeffnen()();
        else
            dialoge().Nachricht(QStringLiteral("Der Kalender ist in dieser Version noch nicht verfügbar."));
    });
    beiKlick(QStringLiteral("RechnerButton"), [] { shell().Starten(QStringLiteral("calc")); });
    beiKlick(QStringLiteral("HandbuchButton"), [] { shell().Oeffnen(QStringLiteral("ZQ_Handbuch.pdf")); });
}
