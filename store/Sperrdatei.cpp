#include "store/Sperrdatei.h"

QString SperrMeldung() { return {}; }
QString SperrdateiName(const QString& dg, Sperrart) { return dg; }
QString SperrdateiName(const QString& dg, const QString& e) { return dg + "." + e; }
QString SperrdateiInhalt(Sperrart) { return {}; }
bool SperrdateiVorhanden(const QString&, Sperrart) { return false; }
SperrdateiWaechter::SperrdateiWaechter(const QString&, std::initializer_list<Sperrart>, bool) : erworben_(true) {}
SperrdateiWaechter::~SperrdateiWaechter() {}
void SperrdateiWaechter::freigeben() {}
void LohndatenFreigeben(const QString&) {}
