#include "payroll/Rechnerstart.h"

#include "payroll/Berechnen.h"
#include "payroll/TPersForm.h"
#include "payroll/TSonderzahlungForm.h"
#include "payroll/TTagesLohnsteuerForm.h"
#include "payroll/TTeilGehaltForm.h"
#include "payroll/TUrlaubsAbfindungForm.h"
#include "platform/Ereignis.h"

#include <QAbstractButton>
#include <QPointer>

namespace {

const QString HalterName = QStringLiteral("PersFormRechner");

// keeps the calculators of one employee window
class Rechnerhalter : public QObject {
public:
    explicit Rechnerhalter(TPersForm* form) : QObject(form), form_(form) { setObjectName(HalterName); }

    TTeilGehaltForm* teilGehalt() {
        if (!teilGehalt_) teilGehalt_ = new TTeilGehaltForm(form_->modell(), form_);
        return teilGehalt_;
    }
    TSonderzahlungForm* sonderzahlung() {
        if (!sonderzahlung_) sonderzahlung_ = new TSonderzahlungForm(form_->modell(), form_);
        return sonderzahlung_;
    }
    TUrlaubsAbfindungForm* urlaubsAbfindung() {
        if (!urlaub_) {
            urlaub_ = new TUrlaubsAbfindungForm(form_->modell(), form_);
            // the compensation is added once for the employee and month shown
            urlaub_->uebernommen = [this] { urlaubsabfindungSperren(); };
        }
        return urlaub_;
    }
    TTagesLohnsteuerForm* tagesLohnsteuer() {
        if (!tageslohn_) tageslohn_ = new TTagesLohnsteuerForm(form_->modell(), form_);
        return tageslohn_;
    }

    void urlaubsabfindungSperren() {
        if (PersFormBefehle* b = BefehleDesFensters(form_)) {
            b->Button4Aktiv = false;
            if (b->ansichtGeaendert) b->ansichtGeaendert();
        }
        if (QWidget* k = form_->steuerelement(QStringLiteral("Button4"))) k->setEnabled(false);
    }

private:
    TPersForm* form_;
    QPointer<TTeilGehaltForm> teilGehalt_;
    QPointer<TSonderzahlungForm> sonderzahlung_;
    QPointer<TUrlaubsAbfindungForm> urlaub_;
    QPointer<TTagesLohnsteuerForm> tageslohn_;
};

Rechnerhalter* halterVon(TPersForm* form) {
    return form ? form->findChild<Rechnerhalter*>(HalterName, Qt::FindDirectChildrenOnly) : nullptr;
}

// window-modal over the employee window: the employee window waits, the calculator takes input
void zeigen(QDialog* d) { d->open(); }

}  // namespace

TTeilGehaltForm* TeilGehaltFormVon(TPersForm* form) {
    Rechnerhalter* h = halterVon(form);
    return h ? h->teilGehalt() : nullptr;
}
TSonderzahlungForm* SonderzahlungFormVon(TPersForm* form) {
    Rechnerhalter* h = halterVon(form);
    return h ? h->sonderzahlung() : nullptr;
}
TUrlaubsAbfindungForm* UrlaubsAbfindungFormVon(TPersForm* form) {
    Rechnerhalter* h = halterVon(form);
    return h ? h->urlaubsAbfindung() : nullptr;
}
TTagesLohnsteuerForm* TagesLohnsteuerFormVon(TPersForm* form) {
    Rechnerhalter* h = halterVon(form);
    return h ? h->tagesLohnsteuer() : nullptr;
}

void RechnerVerbinden(TPersForm* form) {
    auto* h = new Rechnerhalter(form);
    PersFormModell& m = form->modell();

    // choosing an employee enables "Urlaubsabfindung" again, in the view's state as well
    Dienstnehmerverwaltung& v = form->verwaltung();
    v.ausgewaehlt = [form, vorher = v.ausgewaehlt] {
        if (PersFormBefehle* b = BefehleDesFensters(form)) b->Button4Aktiv = true;
        if (vorher) vorher();
    };

    auto knopf = [form](const char* name, std::function<void()> handler) { form->knopfVerbinden(name, std::move(handler)); };
    knopf("SpeedButton30", [h, &m] {
        TTeilGehaltForm* d = h->teilGehalt();
        TeilGehaltVorbereiten(m, d->rechner());
        zeigen(d);
    });
    knopf("SpeedButton31", [h, form, &m] {
        TSonderzahlungForm* d = h->sonderzahlung();
        const auto berechnen = [form] {
            if (PersFormBefehle* b = BefehleDesFensters(form)) b->BerechnenButonClick();
        };
        if (SonderzahlungVorbereiten(m, d->rechner(), berechnen)) zeigen(d);
    });
    knopf("Button4", [h, &m] {
        TUrlaubsAbfindungForm* d = h->urlaubsAbfindung();
        if (UrlaubsAbfindungVorbereiten(m, d->rechner())) zeigen(d);
    });
    knopf("TageslohnButton", [h, &m] {
        TTagesLohnsteuerForm* d = h->tagesLohnsteuer();
        if (TagesLohnsteuerVorbereiten(m, d->rechner())) zeigen(d);
    });
}
