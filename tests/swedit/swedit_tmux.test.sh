#!/usr/bin/env bash
# The switch editor in a real terminal: swedit runs in a tmux pane of 80x25
# on a sample executable, keys are typed with send-keys, the pane is read
# back, and the file is checked afterwards (only the switch text changed,
# the modification time as before). The last screen stays readable when the
# program has ended.
# Usage: bash swedit_tmux.test.sh BIN_DIR SOURCE_DIR
set -u
bin="$1"
source "$(dirname "${BASH_SOURCE[0]}")/../support/skip.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/tmux.sh"
[ -x "$bin/swedit" ] && [ -x "$bin/mkexe" ] || fail "no swedit or mkexe in $bin"
tmux_begin swedit

"$bin/mkexe" "$work/sample.exe" --text "-A20 -FOO -EXTLOW 1000 " --behind "OLD" >/dev/null ||
    { echo "mkexe failed"; exit 1; }
cp -p "$work/sample.exe" "$work/before.exe"
before_time="$(stat -c %y "$work/sample.exe")"

tmux_pane 80 25 \
    "cd $work && DOSPC_TEXT=terminal DOSPC_PATH= timeout --foreground 60 $bin/swedit -o sample.exe"

wait_for "Weitek  -:" || exit 1
screen | grep -q "╣ sample.exe ╠" || fail "no window titled sample.exe"
screen | grep -q "║ -A20 -FOO -EXTLOW 1000" || fail "switch text not shown in the file window"
screen | grep -q "┤ WEITEK ├" || fail "no help window for the first field"
screen | grep -q "Assume that a Weitek 1167" || fail "help text of the first field missing"

# Four fields down to EXTLOW; its help follows the field.
t send-keys Tab Tab Tab Tab
wait_for "┤ EXTLOW ├"
screen | grep -q "lower limit on the address in extended memory" || fail "EXTLOW help text missing"
t send-keys 2000
sleep 0.3
# Ctrl-End: to the final question, answered y.
t send-keys C-End
wait_for "┤ CONFIRM ├"
t send-keys y

expect_status 0
# The last screen stays readable on the main screen.
screen | grep -q "swedit version 1.2a" || fail "version line not left on the screen"
screen | grep -q "║ -A20 -EXTLOW 2000" || fail "the written text not left on the screen"

[ "$(t display -p '#{alternate_on}')" = 0 ] || fail "still on the alternate screen"
# The parse stage's message came out below the windows, at the start of a row.
screen | grep -q "^unknown switch -FOO" || fail "the unknown switch message is not below the windows"

# Only the text area of the switch block changed; the time is as before.
at="$("$bin/mkexe" "$work/layout.exe" --text x | sed -n 's/.*switch block at \([0-9]*\).*/\1/p')"
cmp -l "$work/before.exe" "$work/sample.exe" | while read -r offset _ _; do
    o=$((offset - 1))
    if [ "$o" -lt $((at + 2)) ] || [ "$o" -ge $((at + 514)) ]; then
        echo "byte $o changed"
    fi
done > "$work/outside"
[ -s "$work/outside" ] && fail "bytes outside the text area changed: $(head -3 "$work/outside")"
text="$(dd if="$work/sample.exe" bs=1 skip=$((at + 2)) count=512 2>/dev/null | tr -d '\0')"
[ "$text" = "-A20 -EXTLOW 2000 " ] || fail "text area holds '$text'"
zeros="$(dd if="$work/sample.exe" bs=1 skip=$((at + 2 + 18)) count=$((512 - 18)) 2>/dev/null |
    tr -d '\0' | wc -c)"
[ "$zeros" = 0 ] || fail "bytes behind the new text are not all zero"
[ "$(stat -c %y "$work/sample.exe")" = "$before_time" ] || fail "modification time changed"

if [ "$failures" -gt 0 ]; then
    echo "swedit in tmux: $failures checks failed"
    exit 1
fi
echo "swedit in tmux: all checks passed"
