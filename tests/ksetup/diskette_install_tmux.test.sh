#!/usr/bin/env bash
# A whole installation from the two diskettes typed in a real terminal: a
# tmux pane of 80x25, ENTER at each question as a person would, Ctrl-F4 to
# change the diskette when the installer asks, and the installed files
# checked afterwards.
# Usage: bash diskette_install_tmux.test.sh BIN_DIR SOURCE_DIR
set -u
bin="$1"
src="$2"
ksetup="$bin/ksetup"
source "$(dirname "${BASH_SOURCE[0]}")/../support/skip.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../support/tmux.sh"
need zip zip
need unzip unzip
for program in "$ksetup" "$bin/cfig386" "$bin/mkexe" "$bin/unpack_standin"; do
    [ -x "$program" ] || fail "no $program"
done
tmux_begin diskettes

bash "$src/tests/fixtures/distribution/make_distribution.sh" --bin "$bin" "$work/dist" >/dev/null ||
    { echo "the diskettes could not be made"; exit 1; }
mkdir -p "$work/c"

tmux_pane 80 25 \
    "DOSPC_DRIVE_A='$work/dist/disk1;$work/dist/disk2' DOSPC_DRIVE_C=$work/c DOSPC_CWD='A:\\' \
     DOSPC_PATH='C:\\DOS' DOSPC_SCREEN=none RECORD_CHILD_FILE=$work/cfig.txt \
     UNPACK_STANDIN_RECORD=$work/unpack.txt $ksetup"

# Waits for the text, then presses the keys (tmux key names).
at() {
    local text="$1"
    shift
    wait_for -F "$text" || exit 1
    t send-keys "$@"
}

at "Hit ESC to quit or any other key" Space
at "3.3 or later? <Y>:" Enter
at "distribution diskettes? <Y>:" Enter
at "the installation diskette <A:>:" Enter
at '<C:\KELV>:' Enter
at "Kelvara fonts directory" Enter
at "OK to continue <Y>:" Enter
at "Please remove Disk 1 and insert Disk 2." C-F4
sleep 0.3
t send-keys Space
at "Please remove Disk 2 and insert Disk 1." C-F4
sleep 0.3
t send-keys Space
at "Copying from distribution diskettes complete." Enter
at "swap file <C:>:" Enter
at "Creating batch file C:\KELV\kelv.bat." Enter
at "temporary files <D:>:" Enter
at "change this default? <N>:" Enter
at "black background instead? <N>:" Enter
at 'Now writing file: C:\KELV\DISPLAY.BAT' Enter
at "Specify your printer: <1>:" Enter
at "(F/P)? <P>:" Enter
at "port <LPT1>:" Enter
at 'Now writing file: C:\KELV\packages\init.k' Enter
at "extended memory? <Y>:" Enter
wait_for -F "Get Amount of Extended Memory." || exit 1
sleep 0.3
t send-keys Enter
at "Installation Complete." q

expect_status 0

main="$work/c/kelv"
for f in $(cd "$work/dist/contents" && find . -type f ! -name KELVEXE.EXE); do
    cmp -s "$work/dist/contents/$f" "$main/$f" || fail "$f not unpacked as it is in the archive"
done
# The kernel as shipped but for the switch text the configuration program
# stored: the text area lies at 1538 (load module at 512, switch block 0x400
# into it, after the block's first word), 512 bytes long.
outside_text() { head -c 1538 "$1"; tail -c +2051 "$1"; }
cmp -s <(outside_text "$work/dist/contents/KELVEXE.EXE") <(outside_text "$main/KELVEXE.EXE") ||
    fail "KELVEXE.EXE changed outside its switch text"
stored=$(tail -c +1539 "$main/KELVEXE.EXE" | head -c 512 | tr -d '\0')
[ "$stored" = "-EXTLOW 23083CH -SWD C: " ] || fail "switch text stored: '$stored'"
for f in kelvzip0 kelvzip1 kelv.zip; do [ -e "$main/$f" ] && fail "$f left behind"; done
printf '@echo off\r\nkelvexe -run "$Path={\\".\\",\\"C:\\\\KELV\\\\packages\\"}" %%1 %%2 %%3 %%4\r\n' \
    >"$work/kelv.bat"
cmp -s "$work/kelv.bat" "$main/kelv.bat" || fail "kelv.bat: $(od -c "$main/kelv.bat" | head -6)"
[ -s "$main/hardcopy.bat" ] || fail "no hardcopy.bat"
[ -s "$main/PACKAGES/init.k" ] || fail "no init.k"
printf 'name pkunzip\ntail  -o -d  kelv.zip\n' | cmp -s - "$work/unpack.txt" ||
    fail "unpacker record: $(cat "$work/unpack.txt")"
printf 'name \\cfig386\ntail  C:\\KELV\\kelvexe.exe -extlow 23083CH -swd C:\n' |
    cmp -s - "$work/cfig.txt" || fail "configuration record: $(cat "$work/cfig.txt")"

[ "$failures" = 0 ] || exit 1
echo "diskette installation in tmux passed"
