#include <gtest/gtest.h>
#include <cstdlib>

// Sanitizer builds: leak reports from the windowing libraries are not ours to fix.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

// Logic tests run without an application object; window tests ask for one via zqTestApp().
int main(int argc, char** argv) {
    // windows are drawn offscreen unless a test run asks for another platform
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
