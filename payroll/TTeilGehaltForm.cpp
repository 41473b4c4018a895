#include "payroll/TTeilGehaltForm.h"

#include "platform/Ereignis.h"

#include <QLineEdit>

namespace {

const Rechnerzeile Tabelle[] = {
    {"", RK::Text, 0, 0, 3, "Geben Sie die Anzahl Tage ein für die das Gehalt berechnet", nullptr, 0},
    {"", RK::Text, 1, 0, 3, "werden soll. Klicken Sie auf Berechnen und Übernehmen:", nullptr, 0},
    {"MonatsGehaltEdit", RK::Edit, 2, 1, 1, "Monatsgehalt", nullptr, 0},
    {"TageEdit", RK::Edit, 3, 1, 1, "Anzahl Tage", nullptr, RF::Pflicht},
    {"Tage_MonatEdit", RK::Edit, 4, 1, 1, "Tage/Monat", nullptr, RF::Versteckt},
    {"GehaltEdit", RK::Edit, 5, 1, 1, "Gehalt", nullptr, 0},
    {"Button1", RK::Knopf, 6, 0, 1, "Berechnen", nullptr, RF::Standard},
    {"Button2", RK::Knopf, 6, 1, 1, "Übernehmen", nullptr, 0},
    {"Button3", RK::Knopf, 6, 2, 1, "Abbrechen", nullptr, 0},
};

}  // namespace

TTeilGehaltForm::TTeilGehaltForm(PersFormModell& pf, QWidget* parent) : Rechnerdialog(parent), pf_(pf) {
    setObjectName(QStringLiteral("TeilGehaltForm"));
    aufbauen(r_.m, QStringLiteral("Gehalt berechnen"), Tabelle, std::size(Tabelle), false);
    beiAenderung(QStringLiteral("TageEdit"), [this] { r_.TageEditChange(); });
    for (const QString& n : {QStringLiteral("MonatsGehaltEdit"), QStringLiteral("GehaltEdit")})
        beimVerlassen(n, [this, n] { r_.ZahlfeldExit(n); });
    beiKlick(QStringLiteral("Button1"), [this] { Button1Click(); });
    beiKlick(QStringLiteral("Button2"), [this] { Button2Click(); });
    beiKlick(QStringLiteral("Button3"), [this] { reject(); });
}

void TTeilGehaltForm::Button1Click() { r_.Berechnen(); }

void TTeilGehaltForm::Button2Click() {
    r_.Uebernehmen(pf_);
    accept();
}

void TTeilGehaltForm::showEvent(QShowEvent* e) {
    anzeigen();
    if (auto* tage = qobject_cast<QLineEdit*>(steuerelement(QStringLiteral("TageEdit")))) {
        tage->setFocus();
        tage->selectAll();
    }
    Rechnerdialog::showEvent(e);
}
