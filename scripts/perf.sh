#!/usr/bin/env bash
# The performance record: builds the release preset, runs the benchmarks (median of three runs each), times
# the headless runner and the desktop game under a virtual display, and prints one Markdown table.
# Usage: bash scripts/perf.sh [--no-build]. Progress goes to standard error, the table to standard output.
set -euo pipefail
cd "$(dirname "$0")/.."

build=1
for arg in "$@"; do
  case "$arg" in
    --no-build) build=0 ;;
    *) echo "usage: bash scripts/perf.sh [--no-build]" >&2; exit 2 ;;
  esac
done

if [ "$build" -eq 1 ]; then
  bash scripts/deps.sh
  cmake --preset release >/dev/null
  cmake --build --preset release -j "${PERF_JOBS:-6}" >&2
fi

bin=build/release
# Timings on a busy machine run slow; the record says how busy it was.
load_before=$(cut -d' ' -f1-3 /proc/loadavg 2>/dev/null || echo "?")
work=$(mktemp -d "${TMPDIR:-/tmp}/tolvane-perf-XXXXXX")
trap 'rm -rf "$work"' EXIT

# One JSON file per benchmark program, three repetitions, aggregates only.
run_bench() {  # program filter
  local program=$bin/bench/$1
  if [ ! -x "$program" ]; then
    echo "perf: $program was not built; its rows read n/a" >&2
    return 0
  fi
  echo "perf: $1" >&2
  "$program" --benchmark_filter="$2" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
    --benchmark_format=json >"$work/$1.json" 2>"$work/$1.err" || {
    echo "perf: $1 failed:" >&2
    cat "$work/$1.err" >&2
  }
}
run_bench bench_gameplay_bench 'BM_(BuildFifteenPatternLevel|FrameOfPlayMidLevel|TriggerStepFullLevel)$'
run_bench bench_level_road_bench 'BM_RoadMeshRebuildOfAGeneratedLevel$'
run_bench bench_tween_compare_bench 'BM_(Ours|Tweeny)10000Tweens$'
run_bench bench_tween_bench 'BM_FrameOf10000FloatTweens$'
run_bench bench_save_bench 'BM_SaveWrite'

# Headless play speed: the "play" command when this build has it, else the plain run of N frames (where
# the character waits at the start, since nobody slides).
frames=${PERF_FRAMES:-3600}
sim=$bin/apps/sim/tolvane-sim
mode=none
if [ -x "$sim" ]; then
  mkdir -p "$work/sim-data"
  start=$(date +%s.%N)
  if "$sim" play --help >/dev/null 2>&1; then
    mode="play --frames $frames"
    if "$sim" play --help 2>&1 | grep -q -- '--seconds'; then
      mode="play --seconds $((frames / 60))"
      "$sim" play --data-dir "$work/sim-data" --seconds $((frames / 60)) >"$work/sim.out" 2>"$work/sim.err" || mode=none
    else
      "$sim" play --data-dir "$work/sim-data" --frames "$frames" >"$work/sim.out" 2>"$work/sim.err" || mode=none
    fi
  fi
  if [ "$mode" = none ]; then
    mode="--frames $frames"
    start=$(date +%s.%N)
    "$sim" --data-dir "$work/sim-data" --frames "$frames" >"$work/sim.out" 2>"$work/sim.err" || mode=failed
  fi
  end=$(date +%s.%N)
  echo "$mode $frames $start $end" >"$work/sim.time"
fi

# The desktop's own frame statistics, logged on exit, under a virtual display.
desk=$bin/apps/desktop/tolvane
if [ -x "$desk" ] && command -v xvfb-run >/dev/null; then
  echo "perf: desktop under Xvfb" >&2
  mkdir -p "$work/desk-data"
  SDL_AUDIODRIVER=dummy timeout 120 xvfb-run -a -s "-screen 0 540x960x24" \
    "$desk" --data-dir "$work/desk-data" --quit-after "${PERF_DESKTOP_SECONDS:-10}" >"$work/desk.out" 2>&1 || true
fi

python3 - "$work" "$load_before" "$(nproc 2>/dev/null || echo ?)" "$(git rev-parse --short HEAD 2>/dev/null || echo ?)" <<'EOF'
import json, os, re, sys

work = sys.argv[1]

def bench(program, name):
    """The median's real time in microseconds, and the median row's counters."""
    try:
        with open(os.path.join(work, program + ".json")) as f:
            data = json.load(f)
    except (OSError, ValueError):
        return None, {}
    for b in data.get("benchmarks", []):
        if b.get("run_name") == name and b.get("aggregate_name") == "median":
            scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[b.get("time_unit", "ns")]
            return b["real_time"] * scale, b
    return None, {}

def fmt(us):
    if us is None:
        return "n/a"
    return f"{us / 1000:.2f} ms" if us >= 1000 else f"{us:.1f} µs"

rows = []
def row(what, us, goal, note):
    rows.append((what, fmt(us), goal, note))

t, b = bench("bench_gameplay_bench", "BM_FrameOfPlayMidLevel")
row("Frame of play, mid-level (15 patterns, sliding)", t, "< 0.2 ms",
    f"{b.get('components', 0):.0f} components, {b.get('colliders', 0):.0f} colliders" if b else "")
t, b = bench("bench_gameplay_bench", "BM_BuildFifteenPatternLevel")
row("Level build (load to first frame + road mesh)", t, "< 5 ms",
    f"{b.get('patterns', 0):.0f} patterns, {b.get('length', 0):.0f} units, {b.get('components', 0):.0f} components" if b else "")
t, b = bench("bench_level_road_bench", "BM_RoadMeshRebuildOfAGeneratedLevel")
row("Road mesh rebuild", t, "", f"{b.get('vertices', 0):.0f} vertices" if b else "")
ours, _ = bench("bench_tween_compare_bench", "BM_Ours10000Tweens")
theirs, _ = bench("bench_tween_compare_bench", "BM_Tweeny10000Tweens")
if ours is None:
    ours, _ = bench("bench_tween_bench", "BM_FrameOf10000FloatTweens")
    row("Tween update, 10,000 (ours)", ours, "", "tweeny not installed: linear tweens from tween_bench")
else:
    ratio = f", ours ÷ tweeny = {ours / theirs:.2f}" if theirs else ""
    row("Tween update, 10,000 (ours)", ours, "", "in-out quadratic, yoyo" + ratio)
    row("Tween update, 10,000 (tweeny)", theirs, "", "same work, Debian libtweeny-dev")
t, b = bench("bench_gameplay_bench", "BM_TriggerStepFullLevel")
row("Trigger step, full level", t, "",
    f"{b.get('colliders', 0):.0f} colliders, {b.get('bodies', 0):.0f} bodies" if b else "")
t, b = bench("bench_save_bench", "BM_SaveWrite/real_time")
row("Save write (atomic, fsync)", t, "", f"{b.get('bytes', 0):.0f} bytes, wall time" if b else "")

try:
    mode, frames, start, end = open(os.path.join(work, "sim.time")).read().rsplit(" ", 3)
    wall = float(end) - float(start)
    speed = (int(frames) / 60.0) / wall if wall > 0 and mode != "failed" else None
    rows.append(("Headless play speed", "n/a" if speed is None else f"{speed:.0f} game s / wall s", "",
                 f"tolvane-sim {mode}: {int(frames) / 60:.0f} game s in {wall:.2f} s"))
except (OSError, ValueError):
    rows.append(("Headless play speed", "n/a", "", "tolvane-sim not built"))

try:
    text = open(os.path.join(work, "desk.out")).read()
    m = re.search(r"(\d+) frames in ([\d.]+) s \(([\d.]+) fps\); draw time mean ([\d.]+) ms, worst ([\d.]+) ms", text)
    if m:
        rows.append(("Desktop frame under Xvfb (draw)", f"{float(m.group(4)):.2f} ms", "",
                     f"worst {m.group(5)} ms, {m.group(3)} fps over {m.group(2)} s, 540×960, software GL"))
    else:
        rows.append(("Desktop frame under Xvfb (draw)", "n/a", "", "no frame statistics in its log"))
except OSError:
    rows.append(("Desktop frame under Xvfb (draw)", "n/a", "", "desktop or xvfb-run missing"))

print("| Measure | Result | Goal | Notes |")
print("|---|---|---|---|")
for r in rows:
    print("| " + " | ".join(r) + " |")
print()
print(f"Commit {sys.argv[4]}, release preset; {sys.argv[3]} processors, load average {sys.argv[2]} before the run. "
      "Benchmarks: median real time of three runs.")
EOF
