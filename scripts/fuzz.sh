#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build/fuzz, address and undefined-behaviour sanitizers) and runs each
# over its seed corpus in fuzz/corpus/<target>/ for the given seconds (default 5). The corpus is copied to a
# temp folder first, so new inputs found by a run never land in the repository; a crash stops the script with
# the target's report and leaves the input beside it (build/fuzz/findings/). Usage: scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-5}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_save_file fuzz_settings_store fuzz_game_config fuzz_unlockables
                                     fuzz_levels fuzz_catalogue fuzz_patterns fuzz_sim_args fuzz_desktop_args)
bash scripts/deps.sh fuzz
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" "${launcher[@]}" \
      -DTOLVANE_FUZZ=ON -DTOLVANE_TESTS=OFF -DTOLVANE_BENCH=OFF >/dev/null
cmake --build build/fuzz --target "${targets[@]}" -j "${FUZZ_JOBS:-6}"

work="$(mktemp -d "${TMPDIR:-/tmp}/tolvane-fuzz-run-XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir -p build/fuzz/findings
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
for target in "${targets[@]}"; do
  name="${target#fuzz_}"
  mkdir -p "$work/$name"
  cp -r "fuzz/corpus/$name/." "$work/$name/"
  dict=()
  [ -f "fuzz/dict/$name.dict" ] && dict=(-dict="fuzz/dict/$name.dict")
  echo "== $target: ${seconds}s over $(ls "fuzz/corpus/$name" | wc -l) seeds"
  if ! "build/fuzz/fuzz/$target" "$work/$name" "${dict[@]}" -max_total_time="$seconds" -max_len=200000 \
         -timeout=20 -rss_limit_mb=4096 -artifact_prefix="build/fuzz/findings/$name-" \
         -print_final_stats=1 >"$work/$name.log" 2>&1; then
    tail -n 60 "$work/$name.log"
    echo "$target FAILED; the input is in build/fuzz/findings/" >&2
    exit 1
  fi
  grep -E "^stat::number_of_executed_units|^#[0-9]+.*DONE" "$work/$name.log" | tail -n 2 || true
done
echo "all fuzz targets ran ${seconds}s without a finding"
