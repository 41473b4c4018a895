#include "payroll/RechnerFenster.h"

#include "platform/Dialoge.h"
#include "platform/Ereignis.h"
#include "platform/Shell.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

QColor RechnerFarbePflicht() { return QColor(255, 255, 185); }
QColor RechnerFarbeBerechnet() { return QColor(192, 192, 192); }
QColor RechnerFarbeErgebnis() { return QColor(255, 255, 0); }

std::function<void()>& Rechnerdialog::kalenderOeffnen() {
    static std::function<void()> f;
    return f;
}

Rechnerdialog::Rechnerdialog(QWidget* parent) : QDialog(parent) {}

void Rechnerdialog::aufbauen(Rechnermodell& m, const QString& titel, const Rechnerzeile* zeilen,
                             std::size_t anzahl, bool festeGroesse) {
    m_ = &m;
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
            e->installEventFilter(this);
            if (!text.isEmpty() && z.c > 0) {
                auto* l = new QLabel(text, this);
                l->setObjectName(name + QStringLiteral("Beschriftung"));
                l->setBuddy(e);
                g->addWidget(l, z.r, z.c - 1);
                steuer_.insert(l->objectName(), l);
                if (z.fl & RF::Versteckt) l->hide();
            }
            connect(e, &QLineEdit::textEdited, this, [this, name](const QString& t) {
                Ausfuehren([&] {
                    m_->setText(name, t);
                    if (auto f = aenderung_.value(name)) f();
                });
            });
            w = e;
            break;
        }
        case RK::Check: {
            auto* c = new QCheckBox(text, this);
            connect(c, &QCheckBox::clicked, this, [this, name](bool an) {
                Ausfuehren([&] {
                    m_->setAngehakt(name, an);
                    if (auto f = aenderung_.value(name)) f();
                });
            });
            w = c;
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
        }
        if (z.hint) w->setToolTip(QString::fromUtf8(z.hint));
        g->addWidget(w, z.r, z.c, 1, z.span);
        if (z.fl & RF::Versteckt) w->hide();
    }
    m.geaendert = [this](const QString& name) { aktualisieren(name); };
    anzeigen();
    if (festeGroesse) layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void Rechnerdialog::aktualisieren(const QString& name) {
    QWidget* w = steuer_.value(name);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (e->text() == m_->text(name)) return;
        const QSignalBlocker sperre(e);
        e->setText(m_->text(name));
        if (!e->hasFocus()) e->setCursorPosition(0);
    } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
        const QSignalBlocker sperre(c);
        c->setChecked(m_->angehakt(name));
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        l->setText(m_->text(name));
    }
}

void Rechnerdialog::anzeigen() {
    for (const QString& name : m_->namen()) aktualisieren(name);
}

void Rechnerdialog::beiAenderung(const QString& name, std::function<void()> f) { aenderung_.insert(name, std::move(f)); }

void Rechnerdialog::beimVerlassen(const QString& name, std::function<void()> f) {
    if (QWidget* w = steuer_.value(name)) verlassen_.insert(w, std::move(f));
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

bool Rechnerdialog::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusOut) {
        const auto grund = static_cast<QFocusEvent*>(e)->reason();
        // a message box or pop-up taking the activation is no leaving of the field
        if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason)
            if (auto f = verlassen_.value(o)) Ausfuehren(f);
    }
    return QDialog::eventFilter(o, e);
}
