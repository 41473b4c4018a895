// The 2016 edition ZQ2016.
#include "editions/Ausgabeparameter.h"
#include "shell/Fenster.h"

int main(int argc, char** argv) {
    ParameterSetzen(Ausgabe2016);
    return ProgrammAusfuehren(argc, argv);
}
