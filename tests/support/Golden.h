#pragma once
// The golden files of the tests. Their folder comes from the build, as __FILE__ may be a path
// relative to the build folder (compiler caches rewrite it) while tests run elsewhere.
#include <QString>

inline QString goldenDatei(const QString& name) {
    return QStringLiteral(ZQ_GOLDEN_ORDNER "/") + name;
}
