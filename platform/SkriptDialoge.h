#pragma once
// Test double of Dialoge: the expected prompts in order, each with its answer.
// Any prompt that was not expected, or in another order, is recorded as a failure.
#include "platform/Dialoge.h"
#include <QStringList>
#include <deque>

class SkriptDialoge : public Dialoge {
public:
    enum class Art { Nachricht, Fehler, Frage, Eingabe };
    struct Schritt {
        Art art;
        QString text;          // message, question or input prompt
        bool antwort = true;   // Frage: Ja; Eingabe: OK
        QString eingabe;       // Eingabe: the typed text
    };

    SkriptDialoge& nachricht(const QString& text) { erwartet_.push_back({Art::Nachricht, text, true, {}}); return *this; }
    SkriptDialoge& fehler(const QString& text) { erwartet_.push_back({Art::Fehler, text, true, {}}); return *this; }
    SkriptDialoge& frage(const QString& text, bool ja) { erwartet_.push_back({Art::Frage, text, ja, {}}); return *this; }
    SkriptDialoge& eingabe(const QString& aufforderung, const QString& text, bool ok = true) {
        erwartet_.push_back({Art::Eingabe, aufforderung, ok, text});
        return *this;
    }

    void Nachricht(const QString& text) override;
    void Fehler(const QString& text) override;
    bool Frage(const QString& text) override;
    bool Eingabe(const QString& titel, const QString& aufforderung, QString& wert, bool maskiert) override;

    // everything shown, in order, as "Art: text"
    const QStringList& protokoll() const { return protokoll_; }
    // deviations from the script; empty when all went as expected
    const QStringList& abweichungen() const { return abweichungen_; }
    // true when every expected step was used and nothing unexpected happened
    bool vollstaendig() const { return erwartet_.empty() && abweichungen_.empty(); }
    // the steps not yet used
    std::size_t offen() const { return erwartet_.size(); }

private:
    Schritt naechster(Art art, const QString& text);
    std::deque<Schritt> erwartet_;
    QStringList protokoll_;
    QStringList abweichungen_;
};
