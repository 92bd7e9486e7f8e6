#!/usr/bin/env bash
# Builds the sanitizer preset (or the preset named as $1) and runs every test, then a short run of each fuzz
# target over its seed corpus (skipped with TOLVANE_SKIP_FUZZ=1).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-asan}"
bash scripts/deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" -j "$(nproc)"
[ "${TOLVANE_SKIP_FUZZ:-0}" = "1" ] || bash scripts/fuzz.sh 5
