#!/usr/bin/env bash
# Builds and runs the whole test suite: the normal build with warnings as
# errors, then the same suite under the address and undefined-behaviour
# sanitizers, then a minute of the fuzz target. A failing run does not stop
# the next; the last line sums them all up, with every skip and its reason:
#   tests: 884 passed, 0 failed, 2 skipped (window: no X server); fuzz: ran 60 s, clean
# Exit status 0 only when every run passed. A build that fails ends at once.
set -euo pipefail
top="$(cd "$(dirname "$0")" && pwd)"
bash "$top/scripts/deps.sh" packages
jobs="${JOBS:-$(nproc)}"  # parallel build and test jobs
logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT
passed=0 failed=0 skipped=0 broken=""
: >"$logs/skips"

suite() {  # NAME BUILD_DIR TIMEOUT [CMAKE_OPTIONS...]: configure, build, run ctest, count
    local name=$1 dir=$2 timeout=$3 status=0 counts total bad not_run
    shift 3
    cmake -S "$top" -B "$dir" -G Ninja -DWERROR=ON -DBUILD_TESTING=ON "$@" >/dev/null
    cmake --build "$dir" -j"$jobs"
    (cd "$dir" && ctest -j"$jobs" --output-on-failure --timeout "$timeout") | tee "$logs/$name" ||
        status=$?
    counts=$(sed -n 's/.* tests passed, \([0-9]*\) tests\{0,1\} failed out of \([0-9]*\)$/\1 \2/p' \
        "$logs/$name" | tail -1)
    if [ -z "$counts" ]; then
        echo "test.sh: the $name run gave no result (ctest status $status)" >&2
        broken+=" $name"
        return
    fi
    read -r bad total <<<"$counts"
    not_run=$(grep -c ' (Skipped)$' "$logs/$name" || true)
    passed=$((passed + total - bad - not_run))
    failed=$((failed + bad))
    skipped=$((skipped + not_run))
    [ "$status" -eq 0 ] || [ "$bad" -gt 0 ] || broken+=" $name"
    bash "$top/scripts/ctest_skips.sh" "$logs/$name" "$dir/Testing/Temporary/LastTest.log" \
        >>"$logs/skips" || echo "test.sh: the skip reasons of the $name run could not be read" >&2
}

suite normal "$top/build" 300 -DBUILD_BENCH=ON
suite sanitizer "$top/build-san" 600 -DSANITIZE=ON -DBUILD_BENCH=OFF

# The fuzz target for a minute; its own script says why when it cannot run.
fuzz_status=0
bash "$top/fuzz/run.sh" "$top/build-fuzz" 60 2>&1 | tee "$logs/fuzz" || fuzz_status=$?
case $fuzz_status in
0) fuzz="ran 60 s, clean" ;;
77) fuzz="skipped ($(sed -n 's/^SKIP: //p' "$logs/fuzz" | tail -1))" ;;
*) fuzz="FAILED (status $fuzz_status)" ;;
esac

# The skips, one entry per reason: "NAME: REASON", or "NAME and N more: REASON".
reasons=$(awk -F '\t' '
    ($2, $1) in seen { next }
    { seen[$2, $1] = 1 }
    !($2 in first) { first[$2] = $1; order[++n] = $2; next }
    { more[$2]++ }
    END {
        for (i = 1; i <= n; i++)
            printf "%s%s%s: %s", (i > 1 ? "; " : ""), first[order[i]],
                (more[order[i]] ? " and " more[order[i]] " more" : ""), order[i]
    }' "$logs/skips")
[ -z "$broken" ] || echo "test.sh: runs that did not end cleanly:$broken" >&2
echo "tests: $passed passed, $failed failed, $skipped skipped${reasons:+ ($reasons)}; fuzz: $fuzz"
[ "$failed" -eq 0 ] && [ -z "$broken" ] && { [ "$fuzz_status" -eq 0 ] || [ "$fuzz_status" -eq 77 ]; }
