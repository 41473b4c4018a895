#pragma once
// The real windows of the start sequence, and the program's entry used by both editions' mains.
#include "shell/Start.h"

class Fensteroberflaeche : public Startoberflaeche {
public:
    ~Fensteroberflaeche() override;
    void FensterErzeugen() override;
    void Lizenzdialog() override;
    void SplashZeigen() override;
    void RestlicheFensterErzeugen() override;
    std::optional<QString> Kennwortdialog() override;
    void Hauptschleife() override;
};

// Creates the application object and runs the start sequence with the installed parameter set
// (ParameterSetzen comes first). Returns the exit code.
int ProgrammAusfuehren(int argc, char** argv);
