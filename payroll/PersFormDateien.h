#pragma once
// The side files of one employee in the working folder: the notes file, the documents
// folder and the free texts the payslip prints in front of the expense refund and the
// advance. Their names are made only of the employer short name and the personnel number,
// so nothing typed into a name field becomes part of a path. Each is created only when
// missing and never overwritten; a failure raises EAFehler ("I/O-Fehler %d").
#include <QString>
#include <cstdint>

// {DG}_PersNr_{n}_Notizen.TXT, created with its heading line; returns the name
QString NotizenDateiAnlegen(const QString& dg, std::int32_t persNr);
// the folder {DG}_PersNr_{n}, created empty; returns its name (without a trailing separator)
QString DienstnehmerOrdnerAnlegen(const QString& dg, std::int32_t persNr);
// the folder's full path with a trailing separator, as it goes to the clipboard
QString DienstnehmerOrdnerPfad(const QString& dg, std::int32_t persNr);

enum class Freitext { Spesen, Vorschuss };
// {DG}_{n}_Spesen.TXT ("Spesenersatz: ") or {DG}_{n}_Vorschuss.TXT ("Vorschuss: "), without a
// line end; returns the name
QString FreitextDateiAnlegen(const QString& dg, std::int32_t persNr, Freitext art);

// the personnel number of a window text (digits only; 0 when none)
std::int32_t PersonalnummerAusText(const QString& text);
