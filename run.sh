#!/usr/bin/env bash
# Builds the three programs if needed, then shows a picture with scrnps: in a window
# where there is a display, otherwise written to build/picture.png. scrnps
# waits for a key (in the window or the terminal); with standard input not a
# terminal and no window, the wait ends at once (as with </dev/null).
# Installs only what building and running the programs needs (.ci/packages-run).
# Usage: ./run.sh [picture.ps] [scrnps options...]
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
picture="${1:-$top/examples/plot2d.ps}"
shift || true
if [ -z "${DOSPC_SCREEN:-}" ]; then
  if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    export DOSPC_SCREEN=window
  else
    export DOSPC_SCREEN="png:$top/build/picture.png"
    echo "no display: the screen is written to build/picture.png" >&2
  fi
fi
[ -t 0 ] && echo "press a key to end" >&2
exec "$top/build/bin/scrnps" "$@" "$picture"
