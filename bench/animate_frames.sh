#!/bin/bash
# The animation mode on the clock: FRAMES pictures (a moving damped wave of
# 300 segments, a turning gray square and a frame) and their list are made,
# then `scrnps -device vgahi -animate list` turns them into one animation
# file, RUNS times; the pictures and the list are put back before every run,
# since the run deletes the one and replaces the other.
# Usage: bench/animate_frames.sh BIN_DIR [FRAMES] [RUNS]   (paths without spaces)
set -eu
bin=$(cd "$1" && pwd)
frames=${2:-100}
runs=${3:-10}
for tool in hyperfine python3; do
    command -v $tool >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
[ -x "$bin/scrnps" ] || { echo "no $bin/scrnps"; exit 1; }
if [ -d /dev/shm ] && [ -w /dev/shm ]; then work=$(mktemp -d -p /dev/shm); else work=$(mktemp -d); fi
trap 'rm -rf "$work"' EXIT
mkdir "$work/pictures" "$work/run"

for ((k = 0; k < frames; ++k)); do
    name=$(printf 'f%03d.ps' $k)
    cat >"$work/pictures/$name" <<EOF
0 setgray 0 setlinewidth
newpath 36 36 moveto 684 36 lineto 684 504 lineto 36 504 lineto closepath stroke
newpath 36 270 moveto
1 1 300 {
  /i exch def
  i 2.16 mul 36 add
  i 3 mul $k 7 mul add sin 1 i 400 div sub mul 200 mul 270 add
  lineto
} for
stroke
0.5 setgray
gsave 540 400 translate $k 3.6 mul rotate
newpath -50 -50 moveto 50 -50 lineto 50 50 lineto -50 50 lineto closepath fill
grestore
EOF
    echo "$name" >>"$work/pictures/list.txt"
done

cd "$work/run"
hyperfine -N --warmup 1 --runs "$runs" --export-json "$work/t.json" \
    --prepare "cp -a $work/pictures/. $work/run/" \
    "$bin/scrnps -device vgahi -animate list.txt unused.ps" >/dev/null
size=$(stat -c %s list.txt)
python3 -c '
import json, statistics, sys
t = statistics.median(json.load(open(sys.argv[1]))["results"][0]["times"])
frames, size = int(sys.argv[2]), int(sys.argv[3])
print(f"animation of {frames} frames (vgahi): median {t*1000:.1f} ms, {frames/t:.0f} frames per second")
print(f"animation file {size} bytes; expected {24 + frames * 4 * 38400}")' "$work/t.json" "$frames" "$size"
