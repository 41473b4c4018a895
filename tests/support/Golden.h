#pragma once
// Byte comparison of a written file with its golden file in tests/golden.
#include <QByteArray>
#include <QString>

// ist against tests/golden/<name>; ZQ_GOLDEN_SCHREIBEN=1 writes the golden file anew
void GoldenVergleichen(const QByteArray& ist, const QString& name);
