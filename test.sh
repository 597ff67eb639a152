#!/usr/bin/env bash
# Builds and runs the whole test suite: the normal build with warnings as
# errors, then the same suite under the address and undefined-behaviour
# sanitizers.
set -euo pipefail
top="$(cd "$(dirname "$0")" && pwd)"
bash "$top/scripts/deps.sh"
jobs=$(nproc)
cmake -S "$top" -B "$top/build" -G Ninja -DWERROR=ON >/dev/null
cmake --build "$top/build" -j"$jobs"
(cd "$top/build" && ctest -j"$jobs" --output-on-failure --timeout 300)
cmake -S "$top" -B "$top/build-san" -G Ninja -DWERROR=ON -DSANITIZE=ON -DBUILD_BENCH=OFF >/dev/null
cmake --build "$top/build-san" -j"$jobs"
(cd "$top/build-san" && ctest -j"$jobs" --output-on-failure --timeout 600)
# The fuzz target for a minute (skipped where clang++ has no libFuzzer).
bash "$top/fuzz/run.sh" "$top/build-fuzz" 60 || test $? -eq 77
