#include "platform/Uhr.h"

namespace {
const SystemUhr systemUhr;
const Uhr* aktuelleUhr = &systemUhr;
}

const Uhr& uhr() { return *aktuelleUhr; }
void uhrSetzen(const Uhr* u) { aktuelleUhr = u ? u : &systemUhr; }
