#include "editions/Ausgabeparameter.h"

const Ausgabeparameter Ausgabe2016{
    2016,
    QStringLiteral("Duvizavorerovoz 2016"),
    24,
    QStringLiteral("2016.12.1"),
    QStringLiteral("ZQ2016"),
};

const Ausgabeparameter Ausgabe2015{
    2015,
    QStringLiteral("Divezavarivuzid 2015"),
    23,
    QStringLiteral("2015.12.2"),
    QStringLiteral("ZQ2015"),
};

namespace {
const Ausgabeparameter* installiert = &Ausgabe2016;
}

const Ausgabeparameter& Parameter() { return *installiert; }
void ParameterSetzen(const Ausgabeparameter& p) { installiert = &p; }
