#pragma once
// The binding of a window's controls to its headless model, shared by every window that is
// built from a control table and keeps its values in a model; the window keeps only its table
// and its rules.
// - A user's typing (line edit, editable combo box), choice from a list (`activated`) or click
//   on a check box writes the model and then runs the control's change handlers.
// - A change of the model updates the control with its signals blocked (zeigen), so a text the
//   program sets runs no handler.
// - Leaving a control runs its leave rules, but not when a message box or pop-up takes the
//   activation. A rule that raises keeps the focus in the control (the user corrects the
//   entry); a rule that returns false takes the focus back and selects the text.
// Handlers and rules run through Ausfuehren: an error shows its box and the window goes on.
#include "platform/Feldmodell.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <type_traits>
#include <vector>

class QWidget;

class Feldbindung : public QObject {
public:
    // the model must outlive the binding
    Feldbindung(Feldmodell& modell, QObject* parent);

    // binds the control of the model field named by its objectName (line edit, combo box,
    // check box or label) and shows the field's value; false when the model has no such field
    bool binden(QWidget* steuerelement);
    // the bound control of that field (nullptr when none)
    QWidget* steuerelement(const QString& name) const { return gebunden_.value(name); }

    // the field's value into its control, signals blocked. With anfangZeigen a text that
    // replaces the control's text shows its beginning while the control has no focus.
    void zeigen(const QString& name, bool anfangZeigen = true);
    void alleZeigen();

    // runs after each change of that field's control by the user, once the model holds it
    void beiAenderung(const QString& name, std::function<void()> handler);

    // a rule run on leaving the control; returning nothing or true lets the focus go,
    // false takes it back
    template <typename Regel>
    void beimVerlassen(QWidget* steuerelement, Regel regel) {
        if constexpr (std::is_void_v<std::invoke_result_t<Regel&>>)
            regelAnmelden(steuerelement, [r = std::move(regel)]() mutable {
                r();
                return true;
            });
        else
            regelAnmelden(steuerelement, std::function<bool()>(std::move(regel)));
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void regelAnmelden(QWidget* steuerelement, std::function<bool()> regel);
    void geaendert(const QString& name);

    Feldmodell& m_;
    QHash<QString, QWidget*> gebunden_;
    QHash<QString, std::vector<std::function<void()>>> aenderung_;
    QHash<QObject*, std::vector<std::function<bool()>>> verlassen_;
};
