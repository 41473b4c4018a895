#pragma once
// Every event handler runs through this wrapper: an error that ends the command is shown in
// the error box and the program goes on; no exception crosses the event loop.
#include "platform/Dialoge.h"
#include "platform/Fehler.h"
#include <exception>
#include <utility>

template <typename F>
bool Ausfuehren(F&& handler) {
    try {
        std::forward<F>(handler)();
        return true;
    } catch (const LohnFehler& e) {
        dialoge().Fehler(e.text());
    } catch (const std::exception& e) {
        dialoge().Fehler(QString::fromLocal8Bit(e.what()));
    }
    return false;
}
