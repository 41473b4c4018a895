#include "payroll/TTagesLohnsteuerForm.h"

#include "platform/Dialoge.h"

namespace {

const Rechnerzeile Tabelle[] = {
    {"", RK::Text, 0, 0, 3, "Füllen Sie bitte die hellen Eingabefelder aus und klicken Sie auf \"berechnen\".", nullptr, 0},
    {"", RK::Text, 1, 0, 3, "(farbig hinterlegte Felder werden automatisch berechnet) ", nullptr, 0},
    {"BruttoBezugEdit", RK::Edit, 2, 1, 1, "Grundlage LST", "Bemessungsgrundlage für die Lohnsteuer", 0},
    {"TageEdit", RK::Edit, 3, 1, 1, "Tage", "Anzahl der Tage, für die Lohnsteuer zu berechnen ist", 0},
    {"TagesLohnEdit", RK::Edit, 4, 1, 1, "Tageslohn", nullptr, RF::Berechnet},
    {"AlleinErzVerdCheckBox", RK::Check, 5, 0, 2, "Allein-Erzieher oder -Verdiener", nullptr, 0},
    {"TagesLohnsteuerEdit", RK::Edit, 6, 1, 1, "Tages-Lohnsteuer", nullptr, RF::Ergebnis},
    {"", RK::Text, 7, 0, 3, "mit den Button \"übernehmen\" werden die Ergebnisse in das Abrechnungsformular übernommen.",
     nullptr, 0},
    {"Button1", RK::Knopf, 8, 0, 1, "&Berechnen", nullptr, RF::Standard},
    {"Button2", RK::Knopf, 8, 1, 1, "Üb&ernehmen", "übernimmt die Tages-Lohnsteuer in das Abrechnungsformular", 0},
    {"Button3", RK::Knopf, 8, 2, 1, "Abbrechen", "Abbrechen ohne Ergebnis zu übernehmen", 0},
    {"KalenderButton", RK::Knopf, 9, 0, 1, "Kalender", "Kalender", 0},
    {"RechnerButton", RK::Knopf, 9, 1, 1, "Rechner", "Rechner", 0},
    {"HandbuchButton", RK::Knopf, 9, 2, 1, "Handbuch", "Handbuch", 0},
};

}  // namespace

TTagesLohnsteuerForm::TTagesLohnsteuerForm(PersFormModell& pf, QWidget* parent) : Rechnerdialog(parent), pf_(pf) {
    setObjectName(QStringLiteral("TagesLohnsteuerForm"));
    aufbauen(r_.m, QStringLiteral("Lohnsteuer für Tageslohn berechnen"), Tabelle, std::size(Tabelle), true);
    beiAenderung(QStringLiteral("TageEdit"), [this] { r_.TageEditChange(); });
    beiKlick(QStringLiteral("Button1"), [this] { Button1Click(); });
    beiKlick(QStringLiteral("Button2"), [this] { Button2Click(); });
    beiKlick(QStringLiteral("Button3"), [this] { reject(); });
    bildknoepfeVerbinden();
}

void TTagesLohnsteuerForm::Button1Click() { r_.Berechnen(pf_); }

void TTagesLohnsteuerForm::Button2Click() {
    r_.Uebernehmen(pf_);
    accept();
    dialoge().Nachricht(TagesLohnsteuerUebernommen1);
    dialoge().Nachricht(TagesLohnsteuerUebernommen2);
}

void TTagesLohnsteuerForm::showEvent(QShowEvent* e) {
    anzeigen();
    Rechnerdialog::showEvent(e);
}
