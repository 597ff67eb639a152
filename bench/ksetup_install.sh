#!/bin/bash
# The installer on the clock: a scripted installation from the two test
# diskettes of a SIZE_MB megabyte distribution (every answer the default,
# the diskettes changed by the key script), beside the unpacking program
# alone on the same archive. The difference is the installer's own share:
# copying both halves, joining them, the screens, the files it writes and
# the configuration program it starts, which stores the kernel's switches.
# Usage: bench/ksetup_install.sh BIN_DIR [SIZE_MB] [RUNS]   (paths without spaces)
set -eu
bin=$(cd "$1" && pwd)
size=${2:-8}
runs=${3:-10}
here=$(cd "$(dirname "$0")" && pwd)
for tool in hyperfine python3 zip unzip; do
    command -v $tool >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
for program in ksetup cfig386 mkexe unpack_standin; do
    [ -x "$bin/$program" ] || { echo "no $bin/$program"; exit 1; }
done
if [ -d /dev/shm ] && [ -w /dev/shm ]; then work=$(mktemp -d -p /dev/shm); else work=$(mktemp -d); fi
trap 'rm -rf "$work"' EXIT

bash "$here/../tests/fixtures/distribution/make_distribution.sh" --bin "$bin" --size "$size" \
    "$work/dist" >/dev/null
mkdir -p "$work/c" "$work/alone"

# Title, version, kind, drive, directory and its pause, OK to continue, the
# Disk 2 wait after a change, the Disk 1 request after the change back, the
# pause after unpacking, then the later steps' defaults and the ending.
keys='<Enter*7><Swap><Enter><Swap><Enter><Enter*18>'
cat >"$work/install.sh" <<EOF
rm -rf $work/c/kelv
DOSPC_DRIVE_A='$work/dist/disk1;$work/dist/disk2' DOSPC_DRIVE_C=$work/c DOSPC_CWD='A:\\' \
DOSPC_PATH='C:\\DOS' DOSPC_TEXT=none DOSPC_SCREEN=none DOSPC_KEYS='$keys' \
RECORD_CHILD_FILE=/dev/null exec $bin/ksetup
EOF
cat >"$work/alone.sh" <<EOF
rm -rf $work/alone/*
cp $work/dist/kelv.zip $work/alone/kelv.zip
cd $work/alone
exec $bin/unpack_standin -o -d kelv.zip
EOF
# The copy of the archive in the second command is part of its time, as
# the installer's own copying is part of the first one's.
bash "$work/install.sh" >/dev/null 2>&1 || { echo "the scripted installation failed"; exit 1; }
[ -e "$work/c/kelv/KELVEXE.EXE" ] || { echo "the scripted installation did not unpack"; exit 1; }

hyperfine -N --warmup 1 --runs "$runs" --export-json "$work/t.json" \
    "bash $work/install.sh" "bash $work/alone.sh" >/dev/null
python3 -c '
import json, statistics, sys
r = json.load(open(sys.argv[1]))["results"]
install, alone = (statistics.median(x["times"]) for x in r)
print(f"installation of a {sys.argv[2]} MB distribution: median {install*1000:.0f} ms")
print(f"unpacking program alone on the same archive: median {alone*1000:.0f} ms")
print(f"the installer'"'"'s own share: {(install-alone)*1000:.0f} ms")
' "$work/t.json" "$size"
