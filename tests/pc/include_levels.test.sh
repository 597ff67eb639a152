#!/usr/bin/env bash
# The include rules of the virtual PC: each folder of pc/ includes only the
# folders beneath it, no part includes the machine at the top, the public
# headers reach no internal one, and the programs include public headers
# only. Every breach is listed with its file and line.
# Usage: bash include_levels.test.sh BIN_DIR SOURCE_DIR
set -u
top="$2"
cd "$top" || exit 1

# Levels from the bottom; folders on one level may not include each other.
# The window program stands on the whole of the PC, as a program does.
declare -A level=([base]=0 [video]=1 [text]=1 [keys]=2 [display]=3 [terminal]=3 [dos]=4
                  [display/window_program]=5)
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Reached through pc/machine.h, and included by the public headers that way.
via_machine="pc/base/exit.h"

public_headers() {
    grep -l '^// Public header of the virtual PC' pc/*.h pc/*/*.h
}
public="$(public_headers)"
is_public() { grep -qx "$1" <<<"$public"; }

while IFS= read -r file; do
    from="$(dirname "$file")"
    from="${from#pc}"
    from="${from#/}"
    while IFS=: read -r line included; do
        target="$(dirname "$included")"
        target="${target#pc}"
        target="${target#/}"
        if [ -z "$from" ]; then
            continue # the machine may include every part
        fi
        if [ -z "$target" ]; then
            fail "$file:$line includes the machine ($included)"
            continue
        fi
        if [ -z "${level[$target]+set}" ] || [ -z "${level[$from]+set}" ]; then
            fail "$file:$line: pc/$from or pc/$target has no level in this test"
            continue
        fi
        if [ "$target" != "$from" ] && [ "${level[$target]}" -ge "${level[$from]}" ]; then
            fail "$file:$line: pc/$from includes $included on its own level or above"
        fi
    done < <(grep -n '^#include "pc/' "$file" | sed 's/^\([0-9]*\):#include "\([^"]*\)".*/\1:\2/')
done < <(find pc -name '*.h' -o -name '*.cpp' | sort)

for header in $public; do
    while IFS=: read -r line included; do
        is_public "$included" || [ "$included" = "$via_machine" ] ||
            fail "$header:$line: the public header includes the internal $included"
    done < <(grep -n '^#include "pc/' "$header" | sed 's/^\([0-9]*\):#include "\([^"]*\)".*/\1:\2/')
done

for program in scrnps tools ksetup swedit; do
    [ -d "$program" ] || continue
    while IFS=: read -r file line included; do
        is_public "$included" || fail "$file:$line: the program includes the internal $included"
    done < <(grep -rn '^#include "pc/' "$program" | sed 's/^\([^:]*\):\([0-9]*\):#include "\([^"]*\)".*/\1:\2:\3/')
done

[ "$failures" -eq 0 ] || exit 1
echo "include levels: pass"
