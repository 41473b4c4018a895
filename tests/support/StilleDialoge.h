#pragma once
// Dialogs that show nothing: every message is taken, every question answered yes, every input
// cancelled. For tests that look at windows, not at their messages.
#include "platform/Dialoge.h"

class StilleDialoge : public Dialoge {
public:
    void Nachricht(const QString&) override {}
    void Fehler(const QString&) override {}
    bool Frage(const QString&) override { return true; }
    bool Eingabe(const QString&, const QString&, QString& wert, bool) override {
        wert.clear();
        return false;
    }
};
