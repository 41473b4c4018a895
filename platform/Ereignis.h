#pragma once
// Every event handler runs through this wrapper: an error that ends the command is shown in
// the error box and the program goes on; no exception crosses the event loop.
#include "platform/Dialoge.h"
#include "platform/Fehler.h"
#include <exception>
#include <new>
#include <utility>

// the texts of the errors that carry no German message of their own
namespace Ereignistexte {
inline QString speicher() {
    return QStringLiteral("Nicht genug Arbeitsspeicher: der Vorgang wurde abgebrochen.");
}
inline QString intern() {
    return QStringLiteral("Interner Programmfehler: der Vorgang wurde abgebrochen.");
}
}

template <typename F>
bool Ausfuehren(F&& handler) {
    try {
        std::forward<F>(handler)();
        return true;
    } catch (const LohnFehler& e) {
        dialoge().Fehler(e.text());
    } catch (const std::bad_alloc&) {
        dialoge().Fehler(Ereignistexte::speicher());
    } catch (...) {
        // the text of a library or program error is English or internal: the user gets a German one
        dialoge().Fehler(Ereignistexte::intern());
    }
    return false;
}
