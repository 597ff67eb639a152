#!/usr/bin/env bash
# The installer in a real terminal: a tmux pane of 80x25, keys typed as a
# person would at each question, and the pane read back with its colours.
# Usage: bash ksetup_tmux.test.sh BIN_DIR SOURCE_DIR
set -u
bin="$1"
ksetup="$bin/ksetup"
source "$(dirname "${BASH_SOURCE[0]}")/../support/skip.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/tmux.sh"
[ -x "$ksetup" ] || fail "no $ksetup"
[ -x "$bin/record_child" ] || fail "no $bin/record_child"
tmux_begin ksetup
cases=0

# Drive C: holds a main directory as a reinstallation finds it.
drive_c() {
    rm -rf "$work/c"
    mkdir -p "$work/c/KELV/packages" "$work/c/KELV/fonts"
    cp "$bin/record_child" "$work/c/KELV/CFIG386.EXE"
    printf 'MZ kernel' > "$work/c/KELV/KELVEXE.EXE"
}

# Starts the installer with its arguments in a fresh pane.
start() {
    cases=$((cases + 1))
    drive_c
    tmux_pane 80 25 \
        "DOSPC_DRIVE_C=$work/c DOSPC_CWD='C:\\' DOSPC_PATH='C:\\KELV' DOSPC_SCREEN=none \
         RECORD_CHILD_FILE=$work/children.txt $ksetup $*"
}
# Waits for a question (its text), then types the answer and ENTER.
answer() {
    wait_for "$1" || return 1
    [ -n "$2" ] && t send-keys -l "$2"
    t send-keys Enter
}
# ENTER at each question and pause until the text shows, at most N times; the
# wait that follows reports a text that never came.
enter_until() {
    local text="$1" times="$2"
    for _ in $(seq "$times"); do
        screen | grep -q -- "$text" && return 0
        t send-keys Enter
        sleep 0.3
    done
}

case_name="a run typed as a person would"
start
wait_for "Hit ESC to quit" || exit 1
colours="$(screen -e)"
grep -q $'\e\\[97m\e\\[44m *KSETUP' <<<"$colours" || fail "title not white on blue"
grep -q $'\e\\[93m\e\\[41mHit ESC to quit' <<<"$colours" || fail "pause line not yellow on red"
t send-keys Space
answer "3.3 or later? <Y>:" "yes"
answer "distribution diskettes? <Y>:" "n"
# The other steps take their defaults: ENTER at each question and pause,
# until the display question and then the end.
enter_until "change this default" 12
answer "change this default? <N>:" "y"
answer "Give the mode you wish to use: <0>:" "1"
answer "black background instead? <N>:" "y"
enter_until "Installation Complete." 20
wait_for "Hit any key to exit..."
t send-keys q
expect_status 0
printf '@echo off\r\nscrnps -monitor 1 -reverse -device vga %%1 %%2 %%3 %%4' > "$work/expected"
cmp -s "$work/expected" "$work/c/KELV/display.bat" || fail "DISPLAY.BAT: $(od -c "$work/c/KELV/display.bat" | head -5)"

case_name="an unknown option leaves the fatal screen in the pane"
start -x
expect_status 1
wait_for "Fatal Error"
screen | grep -q "^ unknown command line option.$" || fail "reason not left on the screen"

[ "$failures" = 0 ] || exit 1
echo "ksetup in tmux: $cases cases passed"
