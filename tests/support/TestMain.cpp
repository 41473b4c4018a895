#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QApplication>
#include <cstring>

// Logic tests run without an application object; window tests ask for one via zqTestApp().
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
