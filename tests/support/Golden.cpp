#include "support/Golden.h"

#include <QFile>

#include <gtest/gtest.h>

void GoldenVergleichen(const QByteArray& ist, const QString& name) {
    const QString golden = QStringLiteral(ZQ_GOLDEN_ORDNER "/") + name;
    if (qEnvironmentVariableIsSet("ZQ_GOLDEN_SCHREIBEN")) {
        QFile f(golden);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(ist);
    }
    QFile f(golden);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << golden.toStdString();
    EXPECT_EQ(ist, f.readAll()) << name.toStdString();
}
