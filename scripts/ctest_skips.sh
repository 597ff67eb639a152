#!/usr/bin/env bash
# Prints each test that a ctest run skipped, with its reason, one
# "NAME<tab>REASON" line each. Usage: ctest_skips.sh CTEST_OUTPUT LAST_TEST_LOG
# CTEST_OUTPUT is what ctest printed (its closing list names the skipped
# tests); LAST_TEST_LOG is the build's Testing/Temporary/LastTest.log, which
# holds every test's output. The reason is a shell test's "SKIP: " line, or
# the message under a GoogleTest "Skipped" line. Shell tests are named by
# their file without .test.sh, test cases without ctest's "# GetParam" note.
set -euo pipefail
awk '
    NR == FNR {
        if (match($0, /^[ \t]*[0-9]+ - .* \(Skipped\)$/)) {
            line = $0
            sub(/^[ \t]*[0-9]+ - /, "", line)
            sub(/ \(Skipped\)$/, "", line)
            skipped[line] = 1
        }
        next
    }
    /^[0-9]+\/[0-9]+ Testing: / {
        name = substr($0, index($0, "Testing: ") + 9); reason = ""; output = 0; next
    }
    /^Output:$/ { output = 1; next }
    /^<end of output>$/ {
        if (output && (name in skipped)) {
            short = name
            sub(/[ \t]+# GetParam\(\).*$/, "", short)
            if (short ~ /\.test\.sh$/) { sub(/^.*\//, "", short); sub(/\.test\.sh$/, "", short) }
            print short "\t" (reason != "" ? reason : "no reason given")
        }
        output = 0; next
    }
    output && reason == "" && /^SKIP: / { reason = substr($0, 7) }
    output && reason == "" && previous ~ /: Skipped$/ && $0 != "" { reason = $0 }
    { previous = $0 }
' "$1" "$2"
