# Sourced by scripts/deps.sh and fuzz/run.sh: the fuzzer runtime's Debian
# package is named after the installed clang's major version.
#   clang_major [COMPILER]   prints the major version of COMPILER (default
#                            clang), nothing when it is not a clang
#   clang_runtime_package N  prints the runtime's package for major version N
clang_major() {
    "${1:-clang}" --version 2>/dev/null | sed -n 's/.*clang version \([0-9][0-9]*\).*/\1/p' | head -1 || true
}
clang_runtime_package() { echo "libclang-rt-$1-dev"; }
