#pragma once
// The ELDA contribution-statement file (.BN) of the contribution statement: three records of
// 1300 characters ("00", the statement record "20", "21", "23" or "24", "99") built whole in
// memory and written into the folder "ELDA" under a temporary name, then renamed.
#include "reports/Berichtsoptionen.h"

#include <QByteArray>
#include <QString>

struct Nachweisdaten;
class EldaSatzart;

// the field table of the statement record (its positions are the filing format)
const EldaSatzart& BNSatzartTabelle();

// "ELDA" file name: kennung + the year text + the two month texts, each "0"-filled to 2
// (a longer text keeps its first 2 characters) + the kind's suffix + ".BN"
QString BNDateiname(const QString& kennung, const Berichtsoptionen& o);
// record type of the statement record by the text of the kind list ("20" for any other text)
QString BNSatzart(const QString& satzartText);

// The file's bytes, or empty after a message when the statement cannot be filed: more than
// twelve blocks (the message names them) or an amount too large for its field (the message
// names the field). name receives the file name.
QByteArray BNDateiBauen(const QString& kennung, const Berichtsoptionen& o, const Nachweisdaten& d, QString& name);
// Writes the file into the folder "ELDA" (created when missing); false after a message when
// it cannot be written (a previous file of that name stays).
bool BNDateiSchreiben(const QString& name, const QByteArray& inhalt);
// the question whether to open the folder; Yes opens it
void BNOrdnerFragen(const QString& frage);
