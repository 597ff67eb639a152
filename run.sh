#!/usr/bin/env bash
# Builds the three programs if needed, then shows a picture with scrnps: in a window
# where there is a display, otherwise written to build/picture.png. scrnps
# waits for a key (in the window or the terminal); with standard input not a
# terminal and no window, the wait ends at once (as with </dev/null).
# Installs only what building and running the programs needs (.ci/packages-run).
# Usage: ./run.sh [scrnps options...] [picture.ps] [scrnps options...]
# The picture may stand anywhere among the options: it is the last argument
# that names an existing file, else the first that is neither an option nor
# an option's value (-device, -monitor, -animate, -T, -w and -h take one);
# without one, examples/plot2d.ps is shown.
set -euo pipefail
top="$(cd "$(dirname "$0")" && pwd)"
bash "$top/scripts/deps.sh" packages-run
# A new build leaves the tests and benchmarks out, so GoogleTest and Google
# Benchmark are not needed; a build that ./test.sh has set up keeps its
# settings (turning them off would delete the test binaries it built).
options=()
[ -f "$top/build/CMakeCache.txt" ] || options=(-DBUILD_TESTING=OFF -DBUILD_BENCH=OFF)
log="$top/build/run-build.log"
mkdir -p "$top/build"
if ! { cmake -S "$top" -B "$top/build" -G Ninja "${options[@]}" &&
    cmake --build "$top/build" -j"${JOBS:-$(nproc)}" --target scrnps ksetup swedit; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "run.sh: the build failed (log: build/run-build.log)" >&2
  exit 1
fi
# True when scrnps reads the argument after ARG as ARG's value: the long
# options spelt exactly, any other by its second character.
takes_value() {
  case "$1" in
  -device | -monitor | -animate) return 0 ;;
  -reverse | -iconize) return 1 ;;
  -T* | -h* | -w*) return 0 ;;
  *) return 1 ;;
  esac
}
args=("$@")
picture_at=-1 first_word=-1
for ((i = 0; i < ${#args[@]}; i++)); do
  if [[ ${args[i]} == -* ]]; then
    if takes_value "${args[i]}"; then i=$((i + 1)); fi
  else
    [ "$first_word" -ge 0 ] || first_word=$i
    [ ! -f "${args[i]}" ] || picture_at=$i
  fi
done
[ "$picture_at" -ge 0 ] || picture_at=$first_word
picture="$top/examples/plot2d.ps"
if [ "$picture_at" -ge 0 ]; then
  picture=${args[picture_at]}
  args=("${args[@]:0:picture_at}" "${args[@]:picture_at+1}")
fi
if [ -z "${DOSPC_SCREEN:-}" ]; then
  if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    export DOSPC_SCREEN=window
  else
    export DOSPC_SCREEN="png:$top/build/picture.png"
    echo "no display: the screen is written to build/picture.png" >&2
  fi
fi
[ -t 0 ] && echo "press a key to end" >&2
exec "$top/build/bin/scrnps" "${args[@]}" "$picture"
