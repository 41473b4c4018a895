#pragma once
// The common frame of the calculator dialogs: built from a control table by one builder and
// bound to the calculator's Rechnermodell through the window binding (platform/Feldbindung.h).
// Every handler runs through Ausfuehren, so an error shows its box and the dialog stays open.
#include "payroll/Rechner.h"

#include <QDialog>
#include <QHash>
#include <cstddef>
#include <cstdint>
#include <functional>

class Feldbindung;

// kinds of control
enum class RK : std::uint8_t { Edit, Check, Text, Knopf };

// flags of a control
namespace RF {
constexpr int Pflicht = 1;     // an input the user must fill: light yellow
constexpr int Berechnet = 2;   // computed: silver
constexpr int Ergebnis = 4;    // the result: yellow
constexpr int Versteckt = 8;   // never shown
constexpr int Standard = 16;   // the default button
constexpr int Fett = 32;       // bold text
}  // namespace RF

// One control: objectName (empty for a plain text), kind, row, column and columns spanned in
// the dialog's grid, caption (an edit's label goes into the column before it), hint, flags.
struct Rechnerzeile {
    const char* name;
    RK k;
    int r, c, span;
    const char* text;
    const char* hint;
    int fl;
};

class Rechnerdialog : public QDialog {
    Q_OBJECT
public:
    // a new calendar window, shown modeless; set by the shell (empty: a notice)
    static std::function<void()>& kalenderOeffnen();
    ~Rechnerdialog() override;

    QWidget* steuerelement(const QString& name) const { return steuer_.value(name); }
    // every control from the model (the model may have changed while the dialog was hidden)
    void anzeigen();

protected:
    explicit Rechnerdialog(QWidget* parent);

    void aufbauen(Rechnermodell& m, const QString& titel, const Rechnerzeile* zeilen, std::size_t anzahl,
                  bool festeGroesse);
    // handlers by control name; each runs through Ausfuehren
    void beiAenderung(const QString& name, std::function<void()> f);
    // an error on leaving is shown and the focus moves on: the divisor days' file that
    // cannot be written must not hold the user in the field
    void beimVerlassen(const QString& name, std::function<void()> f);
    void beiKlick(const QString& name, std::function<void()> f);
    // the three picture buttons "Kalender", "Rechner", "Handbuch"
    void bildknoepfeVerbinden();

private:
    Feldbindung* bindung_ = nullptr;
    QHash<QString, QWidget*> steuer_;
};

// the fill colours of the calculators
QColor RechnerFarbePflicht();
QColor RechnerFarbeBerechnet();
QColor RechnerFarbeErgebnis();
