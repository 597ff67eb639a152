#!/usr/bin/env bash
# DOSPC_TEXT and DOSPC_TEXTMODE through the probe program: bad values end with
# status 2 and a line naming the variable; dump:FILE holds one snapshot per
# key request and one at the end, in the documented format.
# Usage: bash text_settings.test.sh BIN_DIR SOURCE_DIR
set -u
probe="$1/text_probe"
[ -x "$probe" ] || { echo "FAIL: no $probe"; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL [$case_name]: $*"; failures=$((failures + 1)); }

# name, variable, value: the probe must refuse to start.
while IFS='|' read -r case_name variable value; do
    out="$(env "$variable=$value" DOSPC_KEYS=q "$probe" 2>&1 </dev/null)"
    status=$?
    [ "$status" = 2 ] || fail "status $status"
    grep -q "^$variable" <<<"$out" || fail "message does not name $variable: $out"
done <<EOF
text mode 50|DOSPC_TEXTMODE|50
empty text mode|DOSPC_TEXTMODE|
unknown display|DOSPC_TEXT|screen
dump without a file|DOSPC_TEXT|dump:
dump into a missing directory|DOSPC_TEXT|dump:$work/none/d
EOF

# The snapshot blocks of the dump: "N REASON" per snapshot.
reasons() { grep '^snapshot ' "$1" | cut -d' ' -f2- | tr '\n' ','; }
# Line LINE (1-based) of the rows of snapshot N.
dump_row() { awk -v n="$2" -v r="$3" '$1 == "snapshot" { s = $2 } s == n && f { if (++k == r) print; }
    s == n && $0 == "rows" { f = 1 } $0 == "attributes" { f = 0 }' "$1"; }

case_name="dump of a session in 80 columns"
DOSPC_TEXT="dump:$work/d80" DOSPC_KEYS='xl<Left>ab<Enter>q' "$probe" </dev/null
[ $? = 0 ] || fail "status"
[ "$(reasons "$work/d80")" = "1 dos-key,2 dos-key,3 line-input,4 dos-key,5 exit," ] ||
    fail "snapshots: $(reasons "$work/d80")"
grep -q '^cursor 15 6 shape 06 07 underline$' "$work/d80" || fail "cursor at the line input"
[ "$(dump_row "$work/d80" 2 21 | sed 's/ *$//')" = "key 78" ] || fail "key row"
[ "$(dump_row "$work/d80" 5 17 | sed 's/ *$//')" = "[ab]" ] || fail "line read"
[ "$(dump_row "$work/d80" 1 3 | sed 's/ *$//')" = "  ║  PROBE   ║" ] || fail "box row"
[ "$(dump_row "$work/d80" 1 1 | wc -m)" = 81 ] || fail "rows are not 80 wide"
attrs="$(sed -n '/^snapshot 1 /,/^end$/p' "$work/d80" | sed -n '/^attributes$/{n;n;p}')"
[ "${attrs:0:8}" = "1F1F4E4E" ] || fail "attributes of the frame row: ${attrs:0:8}"

case_name="dump in 40 columns"
DOSPC_TEXTMODE=40 DOSPC_TEXT="dump:$work/d40" DOSPC_KEYS='q' "$probe" </dev/null
[ $? = 0 ] || fail "status"
[ "$(dump_row "$work/d40" 1 1 | wc -m)" = 41 ] || fail "rows are not 40 wide"
[ "$(dump_row "$work/d40" 1 25 | sed 's/ *$//')" = "last row" ] || fail "last row"

[ "$failures" = 0 ]
