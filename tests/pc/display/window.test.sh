#!/bin/bash
# The window under a virtual X server: it opens for a picture waiting for a
# key, shows the palette colours stretched to 4:3, keeps that shape when the
# window is resized, and a key typed into it ends the wait. The window is read
# back from screenshots in the X window dump format, decoded here.
# Usage: window.test.sh BIN_DIR SOURCE_DIR. Exit 77: no X server can start here.
set -u
bin=$1
probe=$bin/pcprobe
source "$(dirname "${BASH_SOURCE[0]}")/../../support/skip.sh"

[ -x "$probe" ] || fail "no $probe"
if ! "$probe" has-window; then
    under_ci && fail "this build has no window (package libsdl2-dev, which .ci/packages lists)"
    skip "this build has no window (package libsdl2-dev)"
fi
need Xvfb xvfb
need xdotool xdotool
need xwd x11-apps
need pgrep procps

work=$(mktemp -d)
xvfb_pid=""
probe_pid=""
cleanup() {
    [ -n "$probe_pid" ] && kill "$probe_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# A free display number, then the server; give it five seconds to come up.
for n in $(seq 91 140); do [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] || break; done
Xvfb :$n -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=:$n
for i in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
if ! xdotool getdisplaygeometry >/dev/null 2>&1; then
    head -c 300 "$work/xvfb.log"
    skip "no X server: Xvfb did not start"
fi
unset WAYLAND_DISPLAY DOSPC_KEYS DOSPC_ADAPTER DOSPC_FAULT

# The window system's own libraries keep some memory to the end of the
# program; the leak check of a sanitizer build would count it as ours.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# VGA 640x350 with sixteen colour bars: shown 640x480.
DOSPC_SCREEN=window "$probe" screen 9 1 </dev/null >"$work/out" 2>"$work/err" &
probe_pid=$!
wid=""
for i in $(seq 100); do
    wid=$(xdotool search --name "virtual PC screen" 2>/dev/null | head -1)
    [ -n "$wid" ] && break
    kill -0 $probe_pid 2>/dev/null || fail "pcprobe ended before its window opened: $(cat "$work/err")"
    sleep 0.1
done
[ -n "$wid" ] || fail "no window appeared"
sleep 0.5

# A screenshot in the X window dump format: a header of 25 big-endian 32-bit
# fields, the window's name, a colour map of 12-byte entries, then the pixel
# rows. shot NAME takes one and reads its header; pixel X Y sets colour to
# R,G,B of a pixel, 0 to 255 each.
shot() {
    shot_file=$work/$1.xwd
    xwd -silent -id "$wid" -out "$shot_file" || fail "$1: xwd failed"
    local f
    read -r -a f < <(od -An -v -tu4 --endian=big -N100 "$shot_file" | tr -s ' \n' '  ')
    [ ${#f[@]} -eq 25 ] || fail "$1: too short for a window dump"
    [ "${f[1]}" = 7 ] && [ "${f[2]}" = 2 ] ||
        fail "$1: not a window dump of version 7 in pixel format 2 (${f[1]}, ${f[2]})"
    [ "${f[11]}" = 24 ] || [ "${f[11]}" = 32 ] || fail "$1: ${f[11]} bits a pixel"
    w=${f[4]} h=${f[5]}
    shot_msb=${f[7]} shot_bytes=$((f[11] / 8)) shot_line=${f[12]}
    shot_masks=("${f[14]}" "${f[15]}" "${f[16]}")
    shot_pixels=$((f[0] + f[19] * 12))
}
pixel() {
    local x=$1 y=$2 bytes v=0 i mask low rgb=()
    { [ "$x" -ge 0 ] && [ "$x" -lt "$w" ] && [ "$y" -ge 0 ] && [ "$y" -lt "$h" ]; } ||
        fail "pixel $x,$y is outside the ${w}x${h} shot"
    read -r -a bytes < <(od -An -v -tu1 -j $((shot_pixels + y * shot_line + x * shot_bytes)) \
        -N "$shot_bytes" "$shot_file" | tr -s ' \n' '  ')
    [ ${#bytes[@]} -eq "$shot_bytes" ] || fail "the shot ends before pixel $x,$y"
    for ((i = 0; i < shot_bytes; i++)); do
        [ "$shot_msb" = 1 ] && v=$((v << 8 | bytes[i])) || v=$((v | bytes[i] << 8 * i))
    done
    for mask in "${shot_masks[@]}"; do
        [ "$mask" -gt 0 ] || fail "a colour mask of the shot is empty"
        low=$((mask & -mask))
        rgb+=($(((v & mask) / low * 255 / (mask / low))))
    done
    colour="${rgb[0]},${rgb[1]},${rgb[2]}"
}

# The colour shown at the middle of each bar.
expected=(0,0,0 0,0,170 0,170,0 0,170,170 170,0,0 170,0,170 170,85,0 170,170,170
          85,85,85 85,85,255 85,255,85 85,255,255 255,85,85 255,85,255 255,255,85 255,255,255)
check_bars() {  # name, left and width of the 4:3 picture inside the shot, row
    local name=$1 left=$2 width=$3 y=$4 bar x
    for bar in $(seq 0 15); do
        x=$(( left + (2 * bar + 1) * width / 32 ))
        pixel "$x" "$y"
        [ "$colour" = "${expected[$bar]}" ] ||
            fail "$name: bar $bar at $x,$y shows $colour, expected ${expected[$bar]}"
    done
}

shot first
[ $((w * 3)) -eq $((h * 4)) ] || fail "window is ${w}x${h}, not 4:3"
[ "$w" -ge 640 ] || fail "window is ${w}x${h}, narrower than the picture"
check_bars first 0 "$w" $((h / 2))
# The 350 rows are stretched over the whole height: the bars reach the bottom.
pixel $((w - 2)) $((h - 1))
[ "$colour" = 255,255,255 ] || fail "the bottom row of the window is not the picture's ($colour)"

# A wide window keeps a 4:3 picture in its middle with black at the sides.
xdotool windowsize "$wid" 1000 500
sleep 0.7
shot wide
pw=$((h * 4 / 3))
[ "$w" -ge $((pw + 20)) ] || fail "the resized window is ${w}x${h}, not wider than 4:3"
check_bars wide $(((w - pw) / 2)) "$pw" $((h / 2))
pixel 5 250
[ "$colour" = 0,0,0 ] || fail "the side of a wide window shows $colour"

# ends_normally NAME EVENT: the program started last ends within five
# seconds of EVENT, with status 0.
ends_normally() {
    local i status
    for i in $(seq 50); do kill -0 $probe_pid 2>/dev/null || break; sleep 0.1; done
    kill -0 $probe_pid 2>/dev/null && fail "$1 still waits after $2"
    wait $probe_pid
    status=$?
    probe_pid=""
    [ $status -eq 0 ] || fail "$1 ended with status $status: $(cat "$work/err")"
}

# A key typed into the window ends the wait.
xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
xdotool key --delay 50 x
ends_normally pcprobe "a key was sent"
[ "$(cat "$work/out")" = "2d78 00" ] || fail "pcprobe read $(cat "$work/out"), expected 2d78 00"

# The previewer shows its window through the window program too. When that
# program goes away (as when its window is closed), the wait gets Esc and
# the previewer ends normally; when the previewer ends, so does its window.
source_dir=$2
DOSPC_SCREEN=window "$bin/scrnps" -device vga "$source_dir/examples/plot2d.ps" \
    </dev/null >"$work/out" 2>"$work/err" &
probe_pid=$!
window_pid=""
for i in $(seq 100); do
    window_pid=$(pgrep -P $probe_pid -x pcwindow)
    [ -n "$window_pid" ] && xdotool search --pid "$window_pid" --name "virtual PC screen" \
        >/dev/null 2>&1 && break
    kill -0 $probe_pid 2>/dev/null || fail "scrnps ended before its window opened: $(cat "$work/err")"
    sleep 0.1
done
[ -n "$window_pid" ] || fail "scrnps started no window program"
sleep 1 # the window shows its first picture
kill "$window_pid"
ends_normally scrnps "its window went away"

# Ending the previewer ends its window program.
DOSPC_SCREEN=window "$bin/scrnps" -device vga "$source_dir/examples/plot2d.ps" \
    </dev/null >"$work/out" 2>"$work/err" &
probe_pid=$!
window_pid=""
for i in $(seq 100); do
    window_pid=$(pgrep -P $probe_pid -x pcwindow) && break
    sleep 0.1
done
[ -n "$window_pid" ] || fail "scrnps started no window program"
kill -TERM $probe_pid
wait $probe_pid
probe_pid=""
for i in $(seq 50); do kill -0 "$window_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$window_pid" 2>/dev/null && fail "the window program outlived scrnps"
echo "window test passed"
