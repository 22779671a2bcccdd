#!/usr/bin/env bash
# The box's goals: the screenshot's conversion of a 1280 x 768 "desk.bmp" to "desk.jpg" at quality 75
# against `cjpeg -quality 75` on the same bitmap in the same run (best single run of each), with the
# capture itself reported beside it; and one reminder tick without the network. Goal lines come last.
# Usage: bench/account/run.sh <build-dir>
set -euo pipefail
build=${1:?build directory}
screenshot=$build/bench/account/bench_account_screenshot
tick=$build/bench/account/bench_account_reminder_tick
work=$(mktemp -d /tmp/box-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT

if ! command -v cjpeg >/dev/null; then
  sudo_cmd=(); [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends libjpeg-turbo-progs >/dev/null
fi

# best_ms <json> <name>: the fastest single run of benchmark <name>, in ms.
best_ms() {
  /usr/bin/python3 - "$1" "$2" <<'PY'
import json, sys
try:
    runs = [b for b in json.load(open(sys.argv[1]))["benchmarks"]
            if b["run_name"].startswith(sys.argv[2]) and b.get("run_type") == "iteration" and not b.get("error_occurred")]
except (OSError, ValueError, KeyError):
    runs = []
print("%.3f" % min(b["real_time"] for b in runs) if runs else "")
PY
}

capture_ms= convert_ms= cjpeg_ms=
if [ -x "$screenshot" ]; then
  BOX_BENCH_DIR=$work "$screenshot" --benchmark_format=json > "$work/shot.json" 2> "$work/shot.err" || true
  capture_ms=$(best_ms "$work/shot.json" BM_CaptureToBitmapFile)
  convert_ms=$(best_ms "$work/shot.json" BM_BitmapToJpeg)
fi
if [ -s "$work/desk.bmp" ]; then
  best=
  for _ in $(seq 15); do
    start=$(date +%s%N)
    cjpeg -quality 75 "$work/desk.bmp" > "$work/cjpeg.jpg"
    ns=$(( $(date +%s%N) - start ))
    if [ -z "$best" ] || [ "$ns" -lt "$best" ]; then best=$ns; fi
  done
  cjpeg_ms=$(awk -v ns="$best" 'BEGIN { printf "%.3f", ns / 1e6 }')
  echo "desk.jpg $(stat -c %s "$work/desk.jpg") bytes, cjpeg $(stat -c %s "$work/cjpeg.jpg") bytes"
fi

tick_us=
if [ -x "$tick" ]; then
  "$tick" --benchmark_repetitions=5 --benchmark_format=json > "$work/tick.json" 2>/dev/null || true
  tick_us=$(/usr/bin/python3 - "$work/tick.json" <<'PY'
import json, sys
try:
    runs = [b for b in json.load(open(sys.argv[1]))["benchmarks"] if b.get("aggregate_name") == "median"]
except (OSError, ValueError, KeyError):
    runs = []
print("%.2f" % runs[0]["real_time"] if runs else "")
PY
)
fi

if [ -n "$convert_ms" ] && [ -n "$cjpeg_ms" ]; then
  awk -v o="$convert_ms" -v c="$cjpeg_ms" -v cap="$capture_ms" 'BEGIN {
    r = o / c; printf "screenshot desk.bmp to desk.jpg q75 vs cjpeg -quality 75: %.2fx (%.1f ms vs %.1f ms; capture itself %.1f ms) (goal <= 1.1) %s\n",
      r, o, c, cap, (r <= 1.1 ? "PASS" : "MISS") }'
else
  echo "screenshot desk.bmp to desk.jpg q75 vs cjpeg -quality 75: failed (goal <= 1.1) MISS"
fi
if [ -n "$tick_us" ]; then
  awk -v t="$tick_us" 'BEGIN { printf "reminder tick (answer loaded, counts compared, notice decided): %.2f us (goal <= 50 us) %s\n",
    t, (t <= 50 ? "PASS" : "MISS") }'
else
  echo "reminder tick (answer loaded, counts compared, notice decided): failed (goal <= 50 us) MISS"
fi
