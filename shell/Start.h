#pragma once
// The program's start sequence and its end. The windows it needs are reached through
// Startoberflaeche, so the whole sequence runs headless in tests.
#include <QString>
#include <optional>

class Einzelinstanz;

class Startoberflaeche {
public:
    virtual ~Startoberflaeche() = default;
    // the main window (its creation handler runs) and the small windows created at start
    virtual void FensterErzeugen() = 0;
    // the agreement dialog, modal; its buttons run LizenzAnnehmen / LizenzAblehnen
    virtual void Lizenzdialog() = 0;
    // the splash, shown at once; its 700 ms timer closes it once a message loop runs
    virtual void SplashZeigen() = 0;
    // the windows created after the splash
    virtual void RestlicheFensterErzeugen() = 0;
    // the login dialog, modal: the entered password, or nothing when cancelled
    virtual std::optional<QString> Kennwortdialog() = 0;
    // shows the main window maximised and runs the message loop until it has closed
    virtual void Hauptschleife() = 0;
};

// exit codes of the program
constexpr int ExitNormal = 0;
constexpr int ExitStartdatenFehler = 1;   // settings or global record unreadable
constexpr int ExitLaeuftBereits = 255;

// "Die Lohnverrechnung " + year + " läuft bereits und kann nicht gleichzeitig zwei mal gestartet werden!"
QString LaeuftBereitsMeldung();

// the process-wide formats: the program's own date and time texts (store/Formate.h) are fixed;
// what Qt formats itself follows ProgrammLocale(), installed here as the default locale
void FormateSetzen();

// Qt's own texts (standard buttons, print and file dialogs) in German: the translations of the
// system's Qt, installed once into the application object; without them the texts stay English
void QtUebersetzungLaden();

// the login flag of the start
extern bool Angemeldet;

// The whole start: formats, Qt's German texts, single instance, settings and global record, windows, agreement,
// splash, login, message loop. Returns the exit code; the single-instance guard is given back
// before it returns.
int ProgrammStarten(Startoberflaeche& ui, Einzelinstanz& instanz);
