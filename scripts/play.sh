#!/usr/bin/env bash
# Builds the release preset and starts the most complete front end: for now the headless runner,
# which plays the application for ten seconds of game time against a data folder under build/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target tolvane-sim
data_dir="${TOLVANE_DATA_DIR:-build/play-data}"
mkdir -p "$data_dir"
if [ $# -eq 0 ]; then
  set -- --data-dir "$data_dir" --frames 600
fi
exec build/release/apps/sim/tolvane-sim "$@"
