#!/bin/bash
# Whole-process timing against Ghostscript: both draw the same pictures into
# 640x480 one-bit PNG files (scrnps -device mcga; gs pngmono at 64 pixels per
# inch), each picture RUNS times, the two taking turns, and the medians are compared.
# The example pictures use the picture procedures, which gs gets written in
# PostScript (picture_procedures.ps); the test pictures and the computed
# picture of this folder (parametric_curve.ps) are plain PostScript. Beside
# each time, the peak resident memory of one more run of each program.
# Then the interpreter loop '0 1 N { 1 add pop } for' in both, with the time
# of an empty run taken off; N is ten million, so that the loop and not the
# start of either program is what the difference measures.
# Every run is on one processor (BENCH_CPU, or the first this shell may use):
# the processors of a shared machine can differ twofold in speed, and a ratio
# means something only when both programs ran on the same one.
# Usage: bench/compare_peer.sh BIN_DIR [RUNS]   (paths without spaces)
set -eu
bin=$(cd "$1" && pwd)
runs=${2:-20}
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
for tool in hyperfine gs python3 /usr/bin/time taskset; do
    command -v $tool >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
[ -x "$bin/scrnps" ] || { echo "no $bin/scrnps"; exit 1; }
cpu=${BENCH_CPU:-$(taskset -pc $$ | sed 's/.*: //; s/[-,].*//')}
taskset -pc "$cpu" $$ >/dev/null # this shell, and so every program it starts
# Output on a memory file system where there is one: both programs then pay
# for drawing and encoding rather than for the disk.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then work=$(mktemp -d -p /dev/shm); else work=$(mktemp -d); fi
trap 'rm -rf "$work"' EXIT
export DOSPC_SCREEN=png:$work/scrnps.png
gs_png="gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pngmono -r64 -dTextAlphaBits=1
        -dGraphicsAlphaBits=1 -dFIXEDMEDIA -g640x480 -sOutputFile=$work/gs.png"
gs_png=$(echo $gs_png)

# medians JSON...: the median seconds of each command over hyperfine exports
medians() {
    python3 -c '
import json, statistics, sys
times = {}
for path in sys.argv[1:]:
    for i, r in enumerate(json.load(open(path))["results"]):
        times.setdefault(i, []).extend(r["times"])
for i in sorted(times):
    print(statistics.median(times[i]))' "$@"
}
# time_pair COMMAND1 COMMAND2: their medians, on one line. The two take turns,
# two runs (after a warm-up run) at a time, so that a change in the speed of
# the machine during the measurement falls on both alike.
time_pair() {
    rm -f "$work"/t*.json
    local i
    for ((i = 0; i < (runs + 1) / 2; ++i)); do
        hyperfine -N --warmup 1 --runs 2 --export-json "$work/t$i.json" "$1" "$2" >/dev/null 2>&1
    done
    medians "$work"/t*.json | tr '\n' ' '
}
# peak COMMAND: the peak resident memory of one run, in kB
peak() {
    # shellcheck disable=SC2086 # the command is split into its words on purpose
    /usr/bin/time -f %M -o "$work/peak" $1 >/dev/null
    cat "$work/peak"
}
row() { # name scrnps-seconds gs-seconds scrnps-kB gs-kB
    python3 -c 'import sys; s, g = float(sys.argv[2]), float(sys.argv[3])
print(f"{sys.argv[1]:<22} {s*1000:9.2f} {g*1000:9.2f} {g/s:8.1f} {sys.argv[4]:>9} {sys.argv[5]:>9}")' "$@"
}
compare() { # name scrnps-command gs-command
    local s g
    read -r s g <<<"$(time_pair "$2" "$3")"
    row "$1" "$s" "$g" "$(peak "$2")" "$(peak "$3")"
}

echo "picture                 scrnps ms     gs ms    ratio scrnps kB     gs kB   (medians of $runs runs on processor $cpu)"
for pic in "$root"/examples/*.ps; do
    compare "$(basename "$pic" .ps)" "$bin/scrnps -device mcga $pic" \
        "$gs_png $here/picture_procedures.ps $pic"
done
for pic in "$root"/tests/scrnps/peer/data/{plot,curves,circles_arcs,polygons_concave}.ps \
    "$root"/tests/scrnps/peer/data/{image_input,thick_round}.ps "$here"/parametric_curve.ps; do
    compare "$(basename "$pic" .ps)" "$bin/scrnps -device mcga $pic" "$gs_png $pic -c showpage"
done

rounds=10000000
echo "0 1 $rounds { 1 add pop } for" >"$work/loop.ps"
echo "0 1 0 { 1 add pop } for" >"$work/empty.ps"
read -r s0 g0 <<<"$(time_pair "$bin/scrnps -device mcga $work/empty.ps" \
    "gs -dNODISPLAY -dBATCH -q $work/empty.ps")"
read -r s1 g1 <<<"$(time_pair "$bin/scrnps -device mcga $work/loop.ps" \
    "gs -dNODISPLAY -dBATCH -q $work/loop.ps")"
python3 -c 'import sys; n, s0, g0, s1, g1 = map(float, sys.argv[1:])
s, g = s1 - s0, g1 - g0
print(f"loop of {n:.0f} rounds: scrnps {s*1000:.1f} ms, gs {g*1000:.1f} ms (empty runs taken off);")
print(f"  scrnps {2*n/s/1e6:.1f}, gs {2*n/g/1e6:.1f} million operators (add, pop) per second; ratio {g/s:.2f}")' \
    "$rounds" "$s0" "$g0" "$s1" "$g1"
