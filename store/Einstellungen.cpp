#include "store/Einstellungen.h"

bool LogoDrucken = true;
QString BerichtDokument;
QString Anmeldekennwort = KeinKennwort;
Datensatz Einstellungssatz(Einstellungsdatensatz::Groesse);
Datensatz GlobSatz(GlobDatensatz::Groesse);

void GlobaleWerteVorbelegen() {}
void GlobDatVorbelegen() {}
Datensatz EinstellungsdatensatzVorgabe() { return Datensatz(Einstellungsdatensatz::Groesse); }
Datensatz GlobDatensatzVorgabe() { return Datensatz(GlobDatensatz::Groesse); }
void EinstellungenLaden() {}
void EinstellungenSpeichern() {}
void StartdatenLaden() {}
bool KennwortGesetzt() { return Anmeldekennwort != KeinKennwort; }
bool Anmelden(const KennwortAbfrage&) { return true; }
bool KennwortAendern() { return false; }
