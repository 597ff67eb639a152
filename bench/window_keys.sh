#!/bin/bash
# The window library on the clock: the probe program edits one field with a
# few hundred scripted keys (typing, cursor moves, deletes, cutting the
# field), and runs its form with the editor's help opened and closed again
# and again (save-under of 728 cells each time). Each is timed with the text
# screen not shown and with a snapshot dumped at every key.
# Usage: bench/window_keys.sh BIN_DIR [RUNS]
set -eu
bin=$(cd "$1" && pwd)
runs=${2:-20}
command -v hyperfine >/dev/null || { echo "skipped: hyperfine is not installed"; exit 77; }
[ -x "$bin/form_probe" ] || { echo "no $bin/form_probe"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# 14 rounds of 22 keys: 308 keys.
round='abcdefghij<Left*5><BS><Del><Home><End><Home><Ctrl-Y><Tab>'
edit_keys=""
for ((k = 0; k < 14; ++k)); do edit_keys+="$round"; done
# 150 times the editor's help and a key to close it, then the end: 301 keys.
form_keys=""
for ((k = 0; k < 150; ++k)); do form_keys+='<F1>q'; done
form_keys+='<Ctrl-Z>'

hyperfine --warmup 3 --runs "$runs" -N \
    -n "edit 308 keys, screen not shown" \
    "env DOSPC_TEXT=none DOSPC_KEYS=$edit_keys $bin/form_probe keys 14" \
    -n "edit 308 keys, a snapshot at every key" \
    "env DOSPC_TEXT=dump:$work/edit.txt DOSPC_KEYS=$edit_keys $bin/form_probe keys 14" \
    -n "editor help 150 times, screen not shown" \
    "env DOSPC_TEXT=none DOSPC_KEYS=$form_keys $bin/form_probe form" \
    -n "editor help 150 times, a snapshot at every key" \
    "env DOSPC_TEXT=dump:$work/form.txt DOSPC_KEYS=$form_keys $bin/form_probe form"
