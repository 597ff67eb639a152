#!/usr/bin/env bash
# The window library on a real terminal: the probe program runs in a tmux
# pane of 80x25; the form, the field's help, the editor's help and the message
# box are read back from the pane, and standard output appears at the cursor
# in order with the BIOS output.
# Usage: bash form_probe.test.sh BIN_DIR SOURCE_DIR
set -u
bin="$1"
probe="$bin/form_probe"
source "$(dirname "${BASH_SOURCE[0]}")/../../support/skip.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../support/tmux.sh"
[ -x "$probe" ] || fail "no $probe"
tmux_begin formprobe

# Runs the probe with its arguments in a fresh pane.
start() { tmux_pane 80 25 "timeout --foreground 60 $probe $*"; }

case_name="form with help, editor help and a message box"
start form
wait_for "Probe" || exit 1
wait_for "Name: help for this field"
[ "$(row 4)" = "    ║ Name:  sample______                ║" ] || fail "field row: '$(row 4)'"
t send-keys F1
wait_for "Editor Help, Press any key to continue"
wait_for "Shift-Tab  Move to prevous field."
t send-keys q
wait_gone "Editor Help"
t send-keys Tab x Enter
wait_for "Size must be a number"
wait_for "Press any key to continue..."
t send-keys n
wait_gone "Size must be a number"
wait_for "Size: help for this field"
t send-keys BSpace Enter C-z
expect_status 0
wait_for 'key 1A name "sample" size "64" mode "on"'

case_name="standard output in order with teletype output"
start order
wait_for "five"
[ "$(row 0 | sed 's/ *$//')" = "one two three four" ] || fail "row 0: '$(row 0)'"
t send-keys x
expect_status 0

[ "$failures" = 0 ] || exit 1
echo "all cases passed"
