#include "payroll/TSonderzahlungForm.h"

#include <QLineEdit>

namespace {

const Rechnerzeile Tabelle[] = {
    {"DurchschnittCheckBox", RK::Check, 0, 0, 3, "berechnen mit Brutto im Durchschnitt", nullptr, 0},
    {"BruttoLfdEdit", RK::Edit, 1, 1, 1, "Brutto lfd. Monat", nullptr, 0},
    {"BruttoDurchschnittEdit", RK::Edit, 2, 1, 1, "Brutto im Durchschnitt", nullptr, 0},
    {"AnzahlMonateEdit", RK::Edit, 3, 1, 1, "SZ für Anzahl Monate", nullptr, RF::Pflicht},
    {"SonderZahlungEdit", RK::Edit, 4, 1, 1, "Sonderzahlung", nullptr, 0},
    {"Button1", RK::Knopf, 5, 0, 1, "Berechnen", nullptr, RF::Standard},
    {"Button2", RK::Knopf, 5, 1, 1, "Übernehmen", nullptr, 0},
    {"Button3", RK::Knopf, 5, 2, 1, "Abbrechen", nullptr, 0},
};

void faerben(QWidget* w, const QColor& farbe) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, farbe);
    w->setPalette(p);
}

}  // namespace

TSonderzahlungForm::TSonderzahlungForm(PersFormModell& pf, QWidget* parent) : Rechnerdialog(parent), pf_(pf) {
    setObjectName(QStringLiteral("SonderzahlungForm"));
    aufbauen(r_.m, QStringLiteral("Sonderzahlung berechnen"), Tabelle, std::size(Tabelle), false);
    beiAenderung(QStringLiteral("DurchschnittCheckBox"), [this] { DurchschnittCheckBoxClick(); });
    for (const QString& n : {QStringLiteral("BruttoLfdEdit"), QStringLiteral("BruttoDurchschnittEdit"),
                             QStringLiteral("AnzahlMonateEdit"), QStringLiteral("SonderZahlungEdit")})
        beimVerlassen(n, [this, n] { r_.ZahlfeldExit(n); });
    beiKlick(QStringLiteral("Button1"), [this] { Button1Click(); });
    beiKlick(QStringLiteral("Button2"), [this] { Button2Click(); });
    beiKlick(QStringLiteral("Button3"), [this] { reject(); });
    DurchschnittCheckBoxClick();
}

void TSonderzahlungForm::DurchschnittCheckBoxClick() {
    const bool durchschnitt = r_.m.angehakt(QStringLiteral("DurchschnittCheckBox"));
    const QColor fenster = palette().color(QPalette::Base);
    steuerelement(QStringLiteral("BruttoLfdEditBeschriftung"))->setEnabled(!durchschnitt);
    faerben(steuerelement(QStringLiteral("BruttoLfdEdit")), durchschnitt ? fenster : RechnerFarbePflicht());
    steuerelement(QStringLiteral("BruttoDurchschnittEditBeschriftung"))->setEnabled(durchschnitt);
    faerben(steuerelement(QStringLiteral("BruttoDurchschnittEdit")), durchschnitt ? RechnerFarbePflicht() : fenster);
}

void TSonderzahlungForm::Button1Click() { r_.Berechnen(); }

void TSonderzahlungForm::Button2Click() {
    r_.Uebernehmen(pf_);
    accept();
}

void TSonderzahlungForm::showEvent(QShowEvent* e) {
    anzeigen();
    DurchschnittCheckBoxClick();
    if (auto* monate = qobject_cast<QLineEdit*>(steuerelement(QStringLiteral("AnzahlMonateEdit")))) {
        monate->setFocus();
        monate->selectAll();
    }
    Rechnerdialog::showEvent(e);
}
