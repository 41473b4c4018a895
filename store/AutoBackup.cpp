#include "store/AutoBackup.h"

QString AutoBackupWurzel() { return {}; }
QString AutoBackupOrdnerName(const QString&, const QDateTime&) { return {}; }
void AutoBackupErstellen(const QString&) {}
bool AutoBackupAusgeschaltet() { return false; }
QString AutoBackupMenuText() { return {}; }
QString AutoBackupUmschalten() { return {}; }
