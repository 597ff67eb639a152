#!/usr/bin/env bash
# Builds and runs the whole test suite: the normal build with warnings as
# errors, then the same suite under the address and undefined-behaviour
# sanitizers, then a minute of the fuzz target. Ends with one summary line.
set -euo pipefail
top="$(cd "$(dirname "$0")" && pwd)"
bash "$top/scripts/deps.sh"
jobs=$(nproc)
logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT

cmake -S "$top" -B "$top/build" -G Ninja -DWERROR=ON >/dev/null
cmake --build "$top/build" -j"$jobs"
(cd "$top/build" && ctest -j"$jobs" --output-on-failure --timeout 300) | tee "$logs/normal"
cmake -S "$top" -B "$top/build-san" -G Ninja -DWERROR=ON -DSANITIZE=ON -DBUILD_BENCH=OFF >/dev/null
cmake --build "$top/build-san" -j"$jobs"
(cd "$top/build-san" && ctest -j"$jobs" --output-on-failure --timeout 600) | tee "$logs/sanitizers"
# The fuzz target for a minute (skipped where clang++ has no libFuzzer).
fuzz=0
bash "$top/fuzz/run.sh" "$top/build-fuzz" 60 || fuzz=$?
[ "$fuzz" -eq 0 ] || [ "$fuzz" -eq 77 ] || exit "$fuzz"

# Both ctest runs passed (set -e and pipefail stop above otherwise).
passed=0
skipped=0
for run in normal sanitizers; do
  total=$(sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\).*/\1/p' "$logs/$run" | tail -1)
  not_run=$(grep -c '(Skipped)' "$logs/$run" || true)
  passed=$((passed + total - not_run))
  skipped=$((skipped + not_run))
done
[ "$fuzz" -eq 0 ] && fuzzed="the fuzz target ran a minute clean" || fuzzed="the fuzz target was skipped"
echo "both builds, $fuzzed"
echo "tests: $passed passed, 0 failed, $skipped skipped"
