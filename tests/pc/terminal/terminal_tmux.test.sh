#!/usr/bin/env bash
# The text screen on a real terminal: the probe program runs in a tmux pane of
# 80x25 and the pane is read back with its colours. Each case checks what the
# user sees, and that the terminal is put back exactly as it was (same
# `stty -g`, main screen, the last screen left as plain text) at every end.
# Usage: bash terminal_tmux.test.sh BIN_DIR SOURCE_DIR
set -u
bin="$1"
probe="$bin/text_probe"
source "$(dirname "${BASH_SOURCE[0]}")/../../support/skip.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../support/tmux.sh"
[ -x "$probe" ] || fail "no $probe"
tmux_begin textscreen

# Starts the probe (with its arguments) in a fresh pane of the given size. The
# terminal's modes are kept from before the probe starts and after it ends.
start() {
    local width="$1" height="$2"
    shift 2
    rm -f "$work"/* 2>/dev/null
    tmux_pane --record "$width" "$height" \
        "stty -g > $work/before; \
         sh -c 'echo \$\$ > $work/pid; exec \"\$0\" \"\$@\"' $probe $*; \
         end=\$?; stty -g > $work/after; (exit \$end)"
}
# The terminal as it was before, the main screen, and the last screen left.
expect_restored() {
    cmp -s "$work/before" "$work/after" || fail "terminal modes differ after the end"
    [ "$(t display -p '#{alternate_on}')" = 0 ] || fail "still on the alternate screen"
    for text in "$@"; do screen | grep -q -- "$text" || fail "'$text' not left on the screen"; done
    # Once: the main screen comes back and the last screen is printed a
    # single time, as the bytes sent to the terminal show.
    local counts
    counts="$(perl -0777 -ne 'my @p = split /\e\[\?1049l/, $_, -1;
        my $n = () = $p[-1] =~ /PROBE/g; print scalar(@p) - 1, " $n"' "$work/sent")"
    [ "$counts" = "1 1" ] || fail "main screen restored, last screen left (times): $counts"
}

case_name="colours, box characters and cursor"
start 80 25
wait_for PROBE
colours="$(screen -e)"
grep -q $'\e\\[93m\e\\[41m╔══════════╗' <<<"$colours" || fail "yellow-on-red double frame missing"
grep -q $'\e\\[104mbright background' <<<"$colours" || fail "bright background missing"
grep -q $'\e\\[97m\e\\[44m' <<<"$colours" || fail "white on blue missing"
[ "$(t display -p '#{cursor_x} #{cursor_y} #{cursor_flag} #{alternate_on}')" = "20 10 1 1" ] ||
    fail "cursor or screen: $(t display -p '#{cursor_x} #{cursor_y} #{cursor_flag} #{alternate_on}')"
t send-keys h
sleep 0.3
[ "$(t display -p '#{cursor_flag}')" = 0 ] || fail "hidden cursor still shown"
t send-keys b
sleep 0.3
[ "$(t display -p '#{cursor_flag}')" = 1 ] || fail "block cursor not shown"

case_name="line input"
t send-keys l abc BSpace d Enter
wait_for '\[abd\]'
[ "$(row 15)" = "line: abd" ] || fail "echo: '$(row 15)'"

case_name="normal end"
t send-keys q
expect_status 0
expect_restored PROBE "last row" "line: abd"

case_name="fatal end"
start 80 25
wait_for PROBE
t send-keys f
expect_status 1
expect_restored PROBE "fatal end"

case_name="SIGTERM while waiting"
start 80 25
wait_for PROBE
kill -TERM "$(cat "$work/pid")"
expect_status 143
expect_restored PROBE

case_name="the virtual PC's own message after the restore"
export DOSPC_KEYS=x
start 80 25
expect_status 3
expect_restored PROBE "key 1B"
[ "$(screen | grep -v '^$' | tail -1)" = "keyboard input ended" ] ||
    fail "message not after the last screen: $(screen | grep -v '^$' | tail -1)"
unset DOSPC_KEYS

case_name="Ctrl-C with a handler"
start 80 25 handler
wait_for PROBE
t send-keys C-c
wait_for "handler ran 1"
[ "$(row 10 | cut -c21-22)" = "^C" ] || fail "no ^C at the cursor: '$(row 10)'"
t send-keys x
wait_for "key 78"
t send-keys q
expect_status 0

case_name="Ctrl-C without a handler"
start 80 25
wait_for PROBE
t send-keys C-c
expect_status 130
expect_restored PROBE "\^C"

case_name="Ctrl-F4 inserts the next diskette"
mkdir -p "$work/disks/1" "$work/disks/2"
echo first > "$work/disks/1/DISK.TXT"
echo second > "$work/disks/2/disk.txt"
export DOSPC_DRIVE_A="$work/disks/1;$work/disks/2"
start 80 25
wait_for PROBE
t send-keys d
wait_for "disk: first"
t send-keys C-F4 d
wait_for "disk: second"
t send-keys C-F4 d
wait_for "disk: first"
t send-keys q
expect_status 0
unset DOSPC_DRIVE_A

case_name="a child in the terminal's own modes, then the page again"
mkdir -p "$work/bin"
printf '#!/bin/sh\nstty -g > "%s"\necho child says hi\n' "$work/child_modes" > "$work/bin/child.sh"
chmod +x "$work/bin/child.sh"
start 80 25 "child:$work/bin/child.sh"
wait_for PROBE
t send-keys c
wait_for "child status 0"
screen | grep -q "child says hi" && fail "the child's output was not drawn over"
cmp -s "$work/before" "$work/child_modes" || fail "the child ran in raw mode"
t send-keys x
wait_for "key 78"
t send-keys q
expect_status 0
expect_restored PROBE

case_name="small terminal"
start 60 20
wait_for "text screen needs 80x25"
t resize-window -x 80 -y 25 2>/dev/null || t resize-pane -x 80 -y 25
wait_for PROBE
t send-keys q
expect_status 0
expect_restored PROBE

case_name="a terminal that goes away"
start 80 25
wait_for PROBE
pid="$(cat "$work/pid")"
t kill-server
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then
    fail "the program still runs without its terminal"
    kill -KILL "$pid"
fi

case_name="resized while waiting in a BIOS key read"
start 80 25
wait_for PROBE
t send-keys k
sleep 0.3
t resize-window -x 60 -y 20
wait_for "text screen needs 80x25"
t resize-window -x 80 -y 25
wait_for PROBE
t send-keys x
wait_for "bios 2D78"
t send-keys q
expect_status 0

[ "$failures" = 0 ] && echo "all terminal cases passed"
[ "$failures" = 0 ]
