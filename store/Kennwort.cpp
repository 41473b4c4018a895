#include "store/Kennwort.h"

static int iterationen = 200000;
QString KennwortKuerzen(const QString& e) { return e.left(KennwortMaxLaenge); }
QString KennwortDigest(const QString&) { return {}; }
bool IstKennwortDigest(const QString&) { return false; }
bool KennwortPruefen(const QString&, const QString&) { return false; }
int KennwortIterationen() { return iterationen; }
void KennwortIterationenSetzen(int n) { iterationen = n; }
