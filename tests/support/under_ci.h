// The rule of the shell tests' skip.sh for GoogleTest cases: under CI
// (CI=true or CI=1) the full package list has been installed, so a missing
// tool or feature is a fault of the machine, never a reason to skip.
#pragma once

#include <cstdlib>
#include <cstring>

namespace test_support {

inline bool under_ci() {
    const char* ci = std::getenv("CI");
    return ci && (std::strcmp(ci, "true") == 0 || std::strcmp(ci, "1") == 0);
}

} // namespace test_support
