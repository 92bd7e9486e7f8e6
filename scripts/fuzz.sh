#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build/fuzz, address and undefined-behaviour sanitizers) and runs each
# over its seed corpus in fuzz/corpus/<target>/ for the given seconds (default 5), several side by side. The
# corpus is copied to a temp folder first, so new inputs found by a run never land in the repository; a finding
# fails the script with the target's report and leaves the input in build/fuzz/findings/.
# Usage: scripts/fuzz.sh [SECONDS] [TARGET...]   (FUZZ_PARALLEL=N targets at once, FUZZ_JOBS=N build jobs)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-5}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_save_file fuzz_settings_store fuzz_game_config fuzz_unlockables
                                     fuzz_levels fuzz_catalogue fuzz_patterns fuzz_sounds fuzz_sim_args fuzz_desktop_args)
bash scripts/deps.sh fuzz
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" "${launcher[@]}" \
      -DTOLVANE_FUZZ=ON -DTOLVANE_TESTS=OFF -DTOLVANE_BENCH=OFF >/dev/null
cmake --build build/fuzz --target "${targets[@]}" -j "${FUZZ_JOBS:-$(nproc)}"

work="$(mktemp -d "${TMPDIR:-/tmp}/tolvane-fuzz-run-XXXXXX")"
# The targets write their inputs to files; in memory, the disk flushes of the real write path cost nothing.
# Their scratch folders live in one folder of this run, so a target that stops on a finding leaves nothing.
shm="${TMPDIR:-/tmp}"
[ -d /dev/shm ] && [ -w /dev/shm ] && shm=/dev/shm
fuzz_tmp="$(mktemp -d "$shm/tolvane-fuzz-scratch-XXXXXX")"
trap 'rm -rf "$work" "$fuzz_tmp"' EXIT
mkdir -p build/fuzz/findings
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# Targets run side by side, up to FUZZ_PARALLEL at once (default: half the cores), each on one core.
parallel="${FUZZ_PARALLEL:-$(( $(nproc) / 2 ))}"
[ "$parallel" -ge 1 ] || parallel=1
run_target() {
  local target="$1" name="${1#fuzz_}" dict=()
  mkdir -p "$work/$name"
  cp -r "fuzz/corpus/$name/." "$work/$name/"
  [ -f "fuzz/dict/$name.dict" ] && dict=(-dict="fuzz/dict/$name.dict")
  local status=0
  TMPDIR="$fuzz_tmp" "build/fuzz/fuzz/$target" "$work/$name" "${dict[@]}" -max_total_time="$seconds" \
    -max_len=200000 -timeout=20 -rss_limit_mb=4096 -artifact_prefix="build/fuzz/findings/$name-" \
    -print_final_stats=1 >"$work/$name.log" 2>&1 || status=$?
  echo "$status" >"$work/$name.status"
}
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do sleep 0.2; done
  run_target "$target" &
done
wait
failed=()
for target in "${targets[@]}"; do
  name="${target#fuzz_}"
  if [ "$(cat "$work/$name.status" 2>/dev/null)" = "0" ]; then
    echo "== $target: $(grep -E '^stat::number_of_executed_units' "$work/$name.log" | awk '{print $2}') inputs in ${seconds}s"
  else
    echo "== $target FAILED:"
    tail -n 60 "$work/$name.log"
    failed+=("$target")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz findings in: ${failed[*]}; the inputs are in build/fuzz/findings/" >&2
  exit 1
fi
echo "all fuzz targets ran ${seconds}s without a finding"
