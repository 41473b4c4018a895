#pragma once
// The name of a case of a test run for both editions: the edition's year ("2016", "2015"), so
// `ctest -R` and `--gtest_filter` name each case the same in every run.
#include "editions/Ausgabeparameter.h"

#include <string>

inline int Ausgabejahr(const Ausgabeparameter* a) { return a->ABRECHNUNGSjAHRconst; }
inline int Ausgabejahr(int jahr) { return jahr; }

// the name generator of INSTANTIATE_TEST_SUITE_P for an edition or its year as the parameter
inline constexpr auto Ausgabename = [](const auto& info) { return std::to_string(Ausgabejahr(info.param)); };
