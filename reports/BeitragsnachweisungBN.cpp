#include "reports/BeitragsnachweisungBN.h"

#include "reports/Beitragsnachweisung.h"

QString BNDateiname(const QString&, const Berichtsoptionen&) { return {}; }
QString BNSatzart(const QString&) { return QStringLiteral("20"); }
QByteArray BNDateiBauen(const QString&, const Berichtsoptionen&, const Nachweisdaten&, QString&) { return {}; }
bool BNDateiSchreiben(const QString&, const QByteArray&) { return false; }
void BNOrdnerFragen(const QString&) {}
