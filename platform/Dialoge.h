#pragma once
// Every message box, question and input box of the program goes through this interface,
// so that logic runs headless and tests can script the user's answers.
#include <QString>

class Dialoge {
public:
    virtual ~Dialoge() = default;
    // plain message box with OK
    virtual void Nachricht(const QString& text) = 0;
    // error box (an exception that ended a command)
    virtual void Fehler(const QString& text) = 0;
    // question with "&Ja" / "&Nein"; true for Ja
    virtual bool Frage(const QString& text) = 0;
    // the same question with "&Nein" as the default button, where Yes repeats something costly
    virtual bool FrageStandardNein(const QString& text) { return Frage(text); }
    // input box; returns false when cancelled (wert is then left empty)
    virtual bool Eingabe(const QString& titel, const QString& aufforderung, QString& wert, bool maskiert) = 0;
};

// the program-wide instance; defaults to the message boxes of the widget toolkit
Dialoge& dialoge();
// installs another implementation (tests); nullptr restores the default
void dialogeSetzen(Dialoge* d);

// real implementation on QMessageBox / QInputDialog
class FensterDialoge : public Dialoge {
public:
    void Nachricht(const QString& text) override;
    void Fehler(const QString& text) override;
    bool Frage(const QString& text) override;
    bool FrageStandardNein(const QString& text) override;
    bool Eingabe(const QString& titel, const QString& aufforderung, QString& wert, bool maskiert) override;
};
