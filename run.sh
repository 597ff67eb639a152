#!/usr/bin/env bash
# Builds if needed, then shows a picture with scrnps (in a window where there
# is a display) and also writes it to build/picture.png.
# Usage: ./run.sh [picture.ps] [scrnps options...]
set -euo pipefail
top="$(cd "$(dirname "$0")" && pwd)"
bash "$top/scripts/deps.sh"
cmake -S "$top" -B "$top/build" -G Ninja >/dev/null
cmake --build "$top/build" --target scrnps >/dev/null
picture="${1:-$top/examples/plot2d.ps}"
shift || true
"$top/build/bin/scrnps" "$@" "$picture"
