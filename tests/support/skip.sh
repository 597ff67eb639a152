# Sourced by the shell tests: the one way they skip, or fail for a missing tool.
#   skip REASON       the test cannot run here: prints "SKIP: REASON", exit 77
#   fail REASON       prints "FAIL: REASON", exit 1
#   need TOOL PACKAGE TOOL must be on PATH. Without it the test skips, except
#                     under CI (CI=true), where the full package list has been
#                     installed: there a missing tool is a failure, so that a
#                     green run never hides a test that did not run.
# test.sh gathers the SKIP lines into its summary.
skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }
under_ci() { [ "${CI:-}" = true ] || [ "${CI:-}" = 1 ]; }
need() {
    command -v "$1" >/dev/null && return 0
    under_ci && fail "$1 is not installed (package $2, which .ci/packages lists)"
    skip "$1 is not installed (package $2)"
}
