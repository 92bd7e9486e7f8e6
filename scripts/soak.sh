#!/usr/bin/env bash
# The soak: builds the sanitizer preset and lets the built-in player play LEVELS levels headless (1000 by
# default) with upgrades, shop unlocks, the rewarded x3 and revives, then checks the exit status, that no
# sanitizer reported anything, that the resident size stayed flat, and that the save file and
# analytics.jsonl agree with the lines. The checks are the Soak test of apps_tests, which ctest runs with
# 50 levels.
#   bash scripts/soak.sh [LEVELS]
set -euo pipefail
cd "$(dirname "$0")/.."

levels="${1:-1000}"
if ! [[ "$levels" =~ ^[0-9]+$ ]] || (( levels < 10 )); then
    echo "usage: bash scripts/soak.sh [LEVELS]   (a whole number, 10 or more; 1000 by default)" >&2
    exit 2
fi

bash scripts/deps.sh
command -v ccache >/dev/null && export CMAKE_CXX_COMPILER_LAUNCHER="${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}"
jobs="${SOAK_JOBS:-$(nproc)}"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs" --target tolvane-sim apps_tests

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:halt_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export TOLVANE_SOAK_LEVELS="$levels"
exec build/asan/tests/apps_tests --gtest_filter='Soak.*'
