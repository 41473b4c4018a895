#include "payroll/TUrlaubsAbfindungForm.h"

#include "platform/Dialoge.h"
#include "platform/Ereignis.h"

namespace {

const Rechnerzeile Tabelle[] = {
    {"", RK::Text, 0, 0, 3, "Füllen Sie bitte die hellen Eingabefelder in der Formel aus und klicken Sie auf \"berechnen\".",
     nullptr, 0},
    {"", RK::Text, 1, 0, 3, "(farbig hinterlegte Felder werden automatisch berechnet) ", nullptr, 0},
    {"UrlaubsAnspruchEdit", RK::Edit, 2, 1, 1, "Voller Urlaubsanspruch pro Jahr", nullptr, 0},
    {"TageJahrEdit", RK::Edit, 3, 1, 1, "Tage im Jahr", "365 (366) Tage", 0},
    {"KalenderTageEdit", RK::Edit, 4, 1, 1, "Kalendertage", nullptr, 0},
    {"AliquoterUrlaubEdit", RK::Edit, 5, 1, 1, "aliquoter Urlaubsanspruch", nullptr, RF::Berechnet},
    {"verbrauchterUrlaubEdit", RK::Edit, 6, 1, 1, "abzüglich verbrauchter Urlaub -", nullptr, 0},
    {"aliqResturlaubEdit", RK::Edit, 7, 1, 1, "= aliquote Resturlaubstage", nullptr, RF::Berechnet},
    {"MonatsentgeltEdit", RK::Edit, 8, 1, 1, "Monatsentgelt", nullptr, 0},
    {"Sonderzahlung12telEdit", RK::Edit, 9, 1, 1, "+  Sonderzahlungen",
     "Sonderzahlungen (Weihnachtsgeld, Urlaubszuschuss, ...)", 0},
    {"", RK::Text, 9, 2, 1, ":12", nullptr, 0},
    {"TageEdit", RK::Edit, 10, 1, 1, "Tage", nullptr, 0},
    {"", RK::Text, 11, 0, 1, "x aliquote Resturlaubstage", nullptr, 0},
    {"aliqResturlaubLabel", RK::Text, 11, 1, 1, "0", nullptr, RF::Fett},
    {"ErsatzleistungLfdEdit", RK::Edit, 12, 1, 1, "Ersatzleistung lfd Bezug", nullptr, RF::Berechnet},
    {"", RK::Text, 12, 2, 1, "=> wird übernommen in das Feld \"sonst. Bezüge\"", nullptr, 0},
    {"ErsatzleistungSZEdit", RK::Edit, 13, 1, 1, "Ersatzleistung Sonderzlg", nullptr, RF::Berechnet},
    {"", RK::Text, 13, 2, 1, "=> wird übernommen in das Feld \"Sonderzahlung\"", nullptr, 0},
    {"ErsatzleistungGesEdit", RK::Edit, 14, 1, 1, "Ersatzleistung", nullptr, RF::Ergebnis},
    {"Button1", RK::Knopf, 15, 0, 1, "&Berechnen", nullptr, RF::Standard},
    {"Button3", RK::Knopf, 15, 1, 1, "&Abbrechen", nullptr, 0},
    {"Button2", RK::Knopf, 15, 2, 1, "Ü&b&ernehmen", nullptr, 0},
    {"KalenderButton", RK::Knopf, 16, 0, 1, "Kalender", "Kalender", 0},
    {"RechnerButton", RK::Knopf, 16, 1, 1, "Rechner", "Rechner", 0},
    {"HandbuchButton", RK::Knopf, 16, 2, 1, "Handbuch", "Handbuch", 0},
};

}  // namespace

TUrlaubsAbfindungForm::TUrlaubsAbfindungForm(PersFormModell& pf, QWidget* parent) : Rechnerdialog(parent), pf_(pf) {
    setObjectName(QStringLiteral("UrlaubsAbfindungForm"));
    aufbauen(r_.m, QStringLiteral("Ersatzleistungen für Urlaubsentgelt berechnen"), Tabelle, std::size(Tabelle), true);
    beimVerlassen(QStringLiteral("TageEdit"), [this] { r_.TageEditExit(); });
    beiKlick(QStringLiteral("Button1"), [this] { Button1Click(); });
    beiKlick(QStringLiteral("Button2"), [this] { Button2Click(); });
    beiKlick(QStringLiteral("Button3"), [this] { reject(); });
    bildknoepfeVerbinden();
}

void TUrlaubsAbfindungForm::Button1Click() { r_.Berechnen(); }

void TUrlaubsAbfindungForm::Button2Click() {
    if (!r_.Uebernehmen(pf_)) return;
    if (uebernommen) uebernommen();
    accept();
    dialoge().Nachricht(UrlaubsAbfindungUebernommen);
}

void TUrlaubsAbfindungForm::showEvent(QShowEvent* e) {
    anzeigen();
    Ausfuehren([this] { r_.Laden(); });
    Rechnerdialog::showEvent(e);
}
