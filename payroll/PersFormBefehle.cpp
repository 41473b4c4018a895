#include "payroll/PersFormBefehle.h"

#include "payroll/Abrechnungsdaten.h"
#include "payroll/Berechnen.h"
#include "payroll/EldaPanelFenster.h"
#include "payroll/Lohnarten.h"
#include "payroll/Personaldaten.h"
#include "payroll/TPersForm.h"
#include "payroll/TPersFormLohnarten.h"
#include "platform/Ereignis.h"
#include "platform/Feldbindung.h"

#include <QAbstractButton>
#include <QPointer>
#include <memory>

namespace {

// keeps the commands as long as the window lives
class Befehlshalter : public QObject {
public:
    Befehlshalter(TPersForm* form) : QObject(form), befehle(form->modell()) {
        setObjectName(QStringLiteral("PersFormBefehle"));
    }
    PersFormBefehle befehle;
    QPointer<TPersFormLohnarten> lohnarten;
};

}  // namespace

PersFormBefehle* BefehleDesFensters(TPersForm* form) {
    auto* h = form ? form->findChild<Befehlshalter*>(QStringLiteral("PersFormBefehle"), Qt::FindDirectChildrenOnly)
                   : nullptr;
    return h ? &h->befehle : nullptr;
}

void PersFormBefehleVerbinden(TPersForm* form) {
    auto* halter = new Befehlshalter(form);
    PersFormBefehle& b = halter->befehle;
    PersFormModell& m = form->modell();
    Dienstnehmerverwaltung& v = form->verwaltung();

    b.personaldatenUebernehmen = [&m, &v] { PersonaldatenUebernehmen(m, v.puffer()); };
    b.dienstnehmerPruefen = [&v] { return v.DienstnehmerPruefen(); };
    b.panel1Ausblenden = [form] { form->Panel1Ausblenden(); };
    b.panel2Ausblenden = [form] { form->Panel2Ausblenden(); };
    b.personalNrFokussieren = [form] {
        if (QWidget* w = form->steuerelement(QStringLiteral("PersonalNrComboBox"))) w->setFocus();
    };
    b.ansichtGeaendert = [form, &b] {
        if (QWidget* w = form->steuerelement(QStringLiteral("TageslohnButton"))) w->setEnabled(b.TageslohnButtonAktiv);
        if (QWidget* w = form->steuerelement(QStringLiteral("Button4"))) w->setEnabled(b.Button4Aktiv);
        if (QWidget* w = form->steuerelement(QStringLiteral("ServiceEntgelt_eCardEdit")))
            w->setStyleSheet(b.ECardGelb ? QStringLiteral("QLineEdit { background: #ffff00; }")
                                         : QStringLiteral("QLineEdit { background: white; }"));
    };

    v.abrechnungsfelderLeeren = [&m] { AbrechnungsfelderLeeren(m); };
    v.abrechnungLaden = [&m] { AbrechnungLaden(m); };
    SVLohnTageKoppeln(m);
    EldaPanelVerbinden(form);

    auto knopf = [form](const char* name, std::function<void()> handler) { form->knopfVerbinden(name, std::move(handler)); };
    knopf("BerechnenButon", [&b] { b.BerechnenButonClick(); });
    knopf("Button6", [&b] { b.Button6Click(); });
    knopf("SpeedButton4", [&b] { b.SpeedButton4Click(); });
    const auto lohnartenZeigen = [form, halter, &m] {
        if (m.text(PF::FamNameEdit).trimmed().isEmpty() || m.text(PF::MonatComboBox).trimmed().isEmpty() ||
            m.text(PF::JahrComboBox).trimmed().isEmpty()) {
            dialoge().Nachricht(QStringLiteral("Wählen Sie bitte vorher einen Dienstnehmer und Zeitraum aus!"));
            return;
        }
        // created once; it keeps its rows between showings
        if (!halter->lohnarten) halter->lohnarten = new TPersFormLohnarten(m, form);
        halter->lohnarten->anzeigen();
        halter->lohnarten->exec();
    };
    knopf("SpeedButton24", lohnartenZeigen);
    knopf("SpeedButton25", lohnartenZeigen);

    // the period boxes: only the user's choice or typing runs a handler, once the working
    // memory holds the text
    Feldbindung& bindung = form->bindung();
    bindung.beiAenderung(QStringLiteral("MonatComboBox"), [&b] { b.MonatComboBoxChange(); });
    bindung.beiAenderung(QStringLiteral("JahrComboBox"), [&b] { b.JahrComboBoxChange(); });
    bindung.beiAenderung(QStringLiteral("AbrechngComboBox"), [&b] { b.AbrechngComboBoxChange(); });
}
