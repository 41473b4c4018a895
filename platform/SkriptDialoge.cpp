#include "platform/SkriptDialoge.h"

namespace {
QString artName(SkriptDialoge::Art a) {
    switch (a) {
    case SkriptDialoge::Art::Nachricht: return QStringLiteral("Nachricht");
    case SkriptDialoge::Art::Fehler: return QStringLiteral("Fehler");
    case SkriptDialoge::Art::Frage: return QStringLiteral("Frage");
    case SkriptDialoge::Art::Eingabe: return QStringLiteral("Eingabe");
    }
    return {};
}
}

SkriptDialoge::Schritt SkriptDialoge::naechster(Art art, const QString& text) {
    protokoll_ << artName(art) + QStringLiteral(": ") + text;
    if (erwartet_.empty()) {
        abweichungen_ << QStringLiteral("unerwartet ") + protokoll_.last();
        return {art, text, false, {}};
    }
    Schritt s = erwartet_.front();
    erwartet_.pop_front();
    if (s.art != art || s.text != text)
        abweichungen_ << QStringLiteral("erwartet %1: %2, gezeigt %3").arg(artName(s.art), s.text, protokoll_.last());
    return s;
}

void SkriptDialoge::Nachricht(const QString& text) { naechster(Art::Nachricht, text); }
void SkriptDialoge::Fehler(const QString& text) { naechster(Art::Fehler, text); }
bool SkriptDialoge::Frage(const QString& text) { return naechster(Art::Frage, text).antwort; }

bool SkriptDialoge::Eingabe(const QString&, const QString& aufforderung, QString& wert, bool) {
    Schritt s = naechster(Art::Eingabe, aufforderung);
    if (!s.antwort) {
        wert.clear();
        return false;
    }
    wert = s.eingabe;
    return true;
}
