#!/usr/bin/env bash
# Builds the fuzz target in BUILD_DIR (clang++, -DFUZZ=ON) and fuzzes the
# previewer for SECONDS, starting from the example pictures, the test
# pictures, the seeds in fuzz/seeds and the regression inputs. Further
# arguments go to libFuzzer (for example -jobs=4 -workers=4).
#
# The corpus grows in BUILD_DIR/fuzz-corpus from run to run; an input that
# crashes, hangs or runs out of memory is kept in BUILD_DIR/fuzz-findings and
# the script fails.
set -euo pipefail
if [ $# -lt 2 ]; then
    echo "usage: $0 BUILD_DIR SECONDS [libFuzzer options]" >&2
    exit 2
fi
top="$(cd "$(dirname "$0")/.." && pwd)"
build="$(mkdir -p "$1" && cd "$1" && pwd)"
seconds="$2"
shift 2

# Without clang++ or its libFuzzer runtime the run is skipped (status 77, a
# line "SKIP: reason"), except under CI, where the full package list has been
# installed; there only a runtime package that apt does not have is a skip.
source "$top/tests/support/skip.sh"
source "$top/scripts/clang_runtime.sh"
compiler="${FUZZ_CXX:-$(command -v clang++ || true)}"
if [ -z "$compiler" ]; then
    under_ci && fail "no clang++ (package clang, which .ci/packages lists)"
    skip "no clang++ (package clang)"
fi
if ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
    "$compiler" -x c++ -fsanitize=fuzzer,address,undefined -o /dev/null - 2>/dev/null; then
    major=$(clang_major "$compiler")
    if [ -z "$major" ]; then
        under_ci && fail "$compiler is not a clang++"
        skip "$compiler is not a clang++"
    fi
    runtime=$(clang_runtime_package "$major")
    if command -v apt-cache >/dev/null && ! apt-cache show "$runtime" >/dev/null 2>&1; then
        skip "clang++ $major has no libFuzzer here and apt has no $runtime"
    fi
    under_ci && fail "clang++ $major cannot link libFuzzer (package $runtime, which .ci/packages lists)"
    skip "clang++ $major cannot link libFuzzer (package $runtime)"
fi

cmake -S "$top" -B "$build" -G Ninja -DFUZZ=ON -DCMAKE_CXX_COMPILER="$compiler" >/dev/null
cmake --build "$build" --target scrnps_fuzz -j"${FUZZ_BUILD_JOBS:-8}"

# The seeds, gathered afresh so that new pictures in the tree are picked up.
seeds="$build/fuzz-seeds"
rm -rf "$seeds"
mkdir -p "$seeds" "$build/fuzz-corpus" "$build/fuzz-findings" "$build/fuzz-logs"
n=0
while IFS= read -r -d '' file; do
    n=$((n + 1))
    cp "$file" "$seeds/$n-$(basename "$file")"
done < <(find "$top/examples" "$top/tests" "$top/fuzz/seeds" -type f \
    \( -path '*/data/*.ps' -o -path "$top/examples/*.ps" -o -path "$top/fuzz/seeds/*" \
    -o -path '*/data/fuzz/*' \) -print0)

cd "$build/fuzz-logs"
status=0
"$build/bin/scrnps_fuzz" "$build/fuzz-corpus" "$seeds" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
    -dict="$top/fuzz/scrnps.dict" -artifact_prefix="$build/fuzz-findings/" \
    -close_fd_mask=3 -print_final_stats=1 "$@" </dev/null || status=$?
if [ "$status" -ne 0 ]; then
    echo "fuzz: the fuzz target failed (status $status); findings:" >&2
    ls -l "$build/fuzz-findings" >&2
fi
exit "$status"
