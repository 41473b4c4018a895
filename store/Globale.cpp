#include "store/Globale.h"

QString Dienstgeberkennung;
QString BerichtDatei = QStringLiteral("kalm.doc");
int LetzterAbrechnungsmonat = 0;
