#pragma once
// The logs that guard against doing a thing twice (paying a month's salaries, filing a month):
// the one reader of them. A log that is not there is empty; a log that is there but cannot be
// read is never taken as empty, since the run would then do the thing again and the log's next
// write would replace what it held.
#include "platform/Fehler.h"

#include <QString>
#include <QStringList>
#include <functional>

// A guard log that exists and cannot be read. Its text names the file with its folder and says
// why and what to do: "Das Protokoll \"/pfad/FIRMA_SEPA.log\" kann nicht gelesen werden: ...".
class SchutzprotokollUnlesbar : public LohnFehler {
public:
    using LohnFehler::LohnFehler;
};

// The lines (CR LF, code page 1252) of the guard log name in the working folder handed to zeile
// in order, each once, empty lines left out; none when no entry of that name exists.
// SchutzprotokollUnlesbar when it exists but is no plain file, cannot be opened or read, holds
// more than hoechstens bytes or a line that zeile refuses (returns false: a damaged log).
void SchutzprotokollLesen(const QString& name, qint64 hoechstens, const std::function<bool(QStringView zeile)>& zeile);
