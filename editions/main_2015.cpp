// The 2015 edition ZQ2015.
#include "editions/Ausgabeparameter.h"
#include "shell/Fenster.h"

int main(int argc, char** argv) {
    ParameterSetzen(Ausgabe2015);
    return ProgrammAusfuehren(argc, argv);
}
