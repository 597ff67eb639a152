#!/usr/bin/env bash
# run.sh takes the picture wherever it stands among scrnps's options. Each
# case runs run.sh and then scrnps itself with the options first and the
# picture last; both must end alike and leave the same PNG.
# run.sh runs in a copy of the tree whose build step (cmake) and package step
# (scripts/deps.sh) are stand-ins, over the real scrnps of this build.
# Usage: bash run_sh.test.sh BIN_DIR SOURCE_DIR
set -u
bin="$(cd "$1" && pwd)" src="$(cd "$2" && pwd)"
[ -x "$bin/scrnps" ] || { echo "FAIL: no $bin/scrnps"; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL [$case_name]: $*"; failures=$((failures + 1)); }

top="$work/top"
mkdir -p "$top/scripts" "$top/build/bin" "$work/tools" "$work/here"
cp "$src/run.sh" "$top/run.sh"
ln -s "$src/examples" "$top/examples"
ln -s "$bin/scrnps" "$top/build/bin/scrnps"
: >"$top/build/CMakeCache.txt"
printf '#!/bin/sh\necho "$@" >>"%s/deps.log"\n' "$work" >"$top/scripts/deps.sh"
printf '#!/bin/sh\nexit 0\n' >"$work/tools/cmake"
chmod +x "$work/tools/cmake"
export PATH="$work/tools:$PATH"

# The pictures, in the directory the cases run in; a file named like an
# option's value must not be taken for the picture.
cd "$work/here" || exit 1
cp "$src/examples/plot2d.ps" pic.ps
printf '0 0 moveto 300 200 lineto stroke\n' >other.ps
: >ega

# name | run.sh arguments | the same for scrnps | status
while IFS='|' read -r case_name given direct status; do
    read -r -a given_args <<<"$given"
    read -r -a direct_args <<<"$direct"
    DOSPC_SCREEN="png:$work/run.png" bash "$top/run.sh" "${given_args[@]}" \
        </dev/null >"$work/run.out" 2>"$work/run.err"
    got=$?
    DOSPC_SCREEN="png:$work/direct.png" "$bin/scrnps" "${direct_args[@]}" \
        </dev/null >"$work/direct.out" 2>"$work/direct.err"
    [ "$got" = "$status" ] || fail "status $got, not $status: $(cat "$work/run.err")"
    cmp -s "$work/run.err" "$work/direct.err" || fail "standard error: $(cat "$work/run.err")"
    if [ "$status" = 0 ] && [ "$got" = 0 ]; then
        cmp -s "$work/run.png" "$work/direct.png" || fail "the PNG differs"
    fi
    rm -f "$work/run.png" "$work/direct.png"
done <<EOF
options before the picture|-device ega pic.ps|-device ega pic.ps|0
options after the picture|pic.ps -device vga|-device vga pic.ps|0
options on both sides|-reverse pic.ps -device cga -w 200|-reverse -device cga -w 200 pic.ps|0
a value naming a file is not the picture|pic.ps -device ega -reverse|-device ega -reverse pic.ps|0
the last existing file counts|other.ps -device ega pic.ps|other.ps -device ega pic.ps|0
an existing file before a missing one|-device ega pic.ps missing.ps|-device ega missing.ps pic.ps|0
no picture: the example|-device ega|-device ega $src/examples/plot2d.ps|0
a missing picture is reported|-device ega missing.ps|-device ega missing.ps|1
EOF

case_name="packages"
[ "$(sort -u "$work/deps.log")" = "packages-run" ] ||
    fail "scripts/deps.sh asked for: $(sort -u "$work/deps.log" | tr '\n' ' ')"

[ "$failures" = 0 ] || exit 1
echo "run.sh: all cases passed"
