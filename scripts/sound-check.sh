#!/usr/bin/env bash
# Listens to the game: builds the desktop game if needed, lets the built-in player play 45 seconds from a
# fresh save under a virtual display with SDL's disk audio driver, and measures the capture: the share of
# its 100 ms windows that hold sound (above -50 dBFS) and the number of distinct onsets (a 10 ms frame at
# least 6 dB louder than the 50 ms before it, above -45 dBFS, 60 ms apart at least). Passes with at least
# 70 % sounding windows and 20 onsets; prints the figures either way, and exits non-zero when not met.
#   PRESET=debug scripts/sound-check.sh     a build other than release
#   SOUND_SECONDS=90 scripts/sound-check.sh a longer play
#   KEEP=dir scripts/sound-check.sh         keeps the capture (out.raw: 44.1 kHz stereo float) and the log
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${PRESET:-release}
seconds=${SOUND_SECONDS:-45}
binary=build/$preset/apps/desktop/tolvane
for tool in xvfb-run python3; do
  command -v "$tool" >/dev/null || { echo "sound-check: $tool is needed" >&2; exit 2; }
done
[ -f "build/$preset/CMakeCache.txt" ] || cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target tolvane -j "${JOBS:-6}" >/dev/null

work=${KEEP:-$(mktemp -d)}
mkdir -p "$work"
[ -n "${KEEP:-}" ] || trap 'rm -rf "$work"' EXIT
rm -rf "$work/data" "$work/out.raw"
mkdir -p "$work/data"
if ! SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/out.raw" \
     xvfb-run -a -s "-screen 0 540x960x24" "$binary" --autoplay --data-dir "$work/data" --quit-after "$seconds" \
     >"$work/game.log" 2>&1; then
  echo "sound-check: the game failed; its log:" >&2
  cat "$work/game.log" >&2
  exit 1
fi
if grep -q "running silent" "$work/game.log"; then
  echo "sound-check: the game found no audio device:" >&2
  grep "running silent" "$work/game.log" >&2
  exit 1
fi

python3 - "$work/out.raw" "$seconds" <<'PY'
import array, math, sys
path, played = sys.argv[1], float(sys.argv[2])
rate, channels = 44100, 2
samples = array.array('f')
with open(path, 'rb') as f:
    samples.frombytes(f.read())
if sys.byteorder != 'little':
    samples.byteswap()
frames = len(samples) // channels
mono = [0.5 * (samples[2 * i] + samples[2 * i + 1]) for i in range(frames)]

def level(chunk):
    if not chunk:
        return -200.0
    power = sum(x * x for x in chunk) / len(chunk)
    return 10.0 * math.log10(power) if power > 0 else -200.0

window = rate // 10
windows = [level(mono[i:i + window]) for i in range(0, frames - window + 1, window)]
sounding = sum(1 for db in windows if db > -50.0)

hop = rate // 100
hops = [level(mono[i:i + hop]) for i in range(0, frames - hop + 1, hop)]
onsets, last = 0, -100
for i in range(5, len(hops)):
    before = 10.0 * math.log10(sum(10 ** (db / 10.0) for db in hops[i - 5:i]) / 5.0 + 1e-20)
    if hops[i] > -45.0 and hops[i] >= before + 6.0 and i - last >= 6:
        onsets += 1
        last = i

peak = max((abs(x) for x in samples), default=0.0)
clipped = sum(1 for x in samples if abs(x) >= 0.999)
share = 100.0 * sounding / len(windows) if windows else 0.0
loud = sorted(windows)[len(windows) // 2] if windows else -200.0
print(f"captured {frames / rate:.1f} s of {played:.0f} s played")
print(f"sounding 100 ms windows: {sounding} of {len(windows)} ({share:.1f} %, need 70 %)")
print(f"distinct onsets: {onsets} (need 20)")
print(f"median window level {loud:.1f} dBFS, peak {peak:.3f}, samples at full scale {clipped}")
ok = share >= 70.0 and onsets >= 20
print("sound-check: " + ("passed" if ok else "FAILED"))
sys.exit(0 if ok else 1)
PY
