#!/usr/bin/env bash
# Builds the release preset and starts the desktop game (extra arguments go to it, e.g. --view-level 5).
# Without a display it says so and lets the built-in player play three levels headless instead.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset release >/dev/null
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  cmake --build --preset release --target tolvane
  exec build/release/apps/desktop/tolvane "$@"
fi
echo "No display found: the built-in player plays three levels headless instead (data in build/play-data)." >&2
cmake --build --preset release --target tolvane-sim
mkdir -p build/play-data
exec build/release/apps/sim/tolvane-sim play --levels 3 --data-dir build/play-data
