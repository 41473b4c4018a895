#pragma once
// A model as the window binding (platform/Feldbindung.h) sees it, without any widget.
#include <QString>

// What the binding needs of a model: its fields by control name and what a user's input does.
class Feldmodell {
public:
    virtual bool feldVorhanden(const QString& name) const = 0;
    virtual QString feldText(const QString& name) const = 0;
    virtual bool feldAngehakt(const QString& name) const = 0;
    // the user typed into the control
    virtual void eingegeben(const QString& name, const QString& text) = 0;
    // the user clicked the check box
    virtual void geklickt(const QString& name, bool an) = 0;
    // the user chose an item of the list; as if its text were typed unless the model knows better
    virtual void gewaehlt(const QString& name, const QString& eintrag) { eingegeben(name, eintrag); }

protected:
    ~Feldmodell() = default;
};
