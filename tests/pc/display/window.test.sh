#!/bin/bash
# The window under a virtual X server: it opens for a picture waiting for a
# key, shows the palette colours stretched to 4:3, keeps that shape when the
# window is resized, and a key typed into it ends the wait.
# Usage: window.test.sh BIN_DIR SOURCE_DIR. Exit 77: no X server can start here.
set -u
bin=$1
probe=$bin/pcprobe
skip() { echo "skipped: $*"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }

[ -x "$probe" ] || skip "no $probe"
"$probe" has-window || skip "this build has no window"
for tool in Xvfb xdotool xwd convert; do command -v $tool >/dev/null || skip "$tool is not installed"; done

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
xdotool getdisplaygeometry >/dev/null 2>&1 || skip "Xvfb did not start: $(head -c 300 "$work/xvfb.log")"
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

# The colour shown at the middle of each bar, from a screenshot of the window.
expected=(0,0,0 0,0,170 0,170,0 0,170,170 170,0,0 170,0,170 170,85,0 170,170,170
          85,85,85 85,85,255 85,255,85 85,255,255 255,85,85 255,85,255 255,255,85 255,255,255)
check_shot() {  # name, left and width of the 4:3 picture inside the shot
    local name=$1 left=$2 width=$3 y=$4
    xwd -silent -id "$wid" -out "$work/$name.xwd" || fail "$name: xwd failed"
    convert "$work/$name.xwd" "$work/$name.png" || fail "$name: convert failed"
    for bar in $(seq 0 15); do
        x=$(( left + (2 * bar + 1) * width / 32 ))
        got=$(convert "$work/$name.png" -format "%[fx:int(255*p{$x,$y}.r+.5)],%[fx:int(255*p{$x,$y}.g+.5)],%[fx:int(255*p{$x,$y}.b+.5)]" info:)
        [ "$got" = "${expected[$bar]}" ] || fail "$name: bar $bar at $x,$y shows $got, expected ${expected[$bar]}"
    done
}

xwd -silent -id "$wid" -out "$work/first.xwd" || fail "xwd failed"
read -r w h < <(convert "$work/first.xwd" -format "%w %h\n" info:)
[ $((w * 3)) -eq $((h * 4)) ] || fail "window is ${w}x${h}, not 4:3"
[ "$w" -ge 640 ] || fail "window is ${w}x${h}, narrower than the picture"
check_shot first 0 "$w" $((h / 2))
# The 350 rows are stretched over the whole height: the bars reach the bottom.
bottom=$(convert "$work/first.png" -format "%[fx:int(255*p{$((w - 2)),$((h - 1))}.r)]" info:)
[ "$bottom" = 255 ] || fail "the bottom row of the window is not the picture's (red $bottom)"

# A wide window keeps a 4:3 picture in its middle with black at the sides.
xdotool windowsize "$wid" 1000 500
sleep 0.7
xwd -silent -id "$wid" -out "$work/wide.xwd"
read -r w h < <(convert "$work/wide.xwd" -format "%w %h\n" info:)
pw=$((h * 4 / 3))
check_shot wide $(((w - pw) / 2)) "$pw" $((h / 2))
side=$(convert "$work/wide.png" -format "%[fx:int(255*p{5,250}.r)],%[fx:int(255*p{5,250}.g)],%[fx:int(255*p{5,250}.b)]" info:)
[ "$side" = "0,0,0" ] || fail "the side of a wide window shows $side"

# A key typed into the window ends the wait.
xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
xdotool key --delay 50 x
for i in $(seq 50); do kill -0 $probe_pid 2>/dev/null || break; sleep 0.1; done
kill -0 $probe_pid 2>/dev/null && fail "pcprobe still waits after a key was sent"
wait $probe_pid
status=$?
probe_pid=""
[ $status -eq 0 ] || fail "pcprobe ended with status $status: $(cat "$work/err")"
[ "$(cat "$work/out")" = "2d78 00" ] || fail "pcprobe read $(cat "$work/out"), expected 2d78 00"
echo "window test passed"
