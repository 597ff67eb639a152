#!/usr/bin/env bash
# Builds if needed, then shows a picture with scrnps: in a window where there
# is a display, otherwise written to build/picture.png. scrnps waits for a key
# (in the window or the terminal) before it ends.
# Usage: ./run.sh [picture.ps] [scrnps options...]
set -euo pipefail
top="$(cd "$(dirname "$0")" && pwd)"
bash "$top/scripts/deps.sh"
cmake -S "$top" -B "$top/build" -G Ninja >/dev/null
cmake --build "$top/build" --target scrnps >/dev/null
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
