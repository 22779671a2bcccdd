#!/usr/bin/env bash
# The desktop presenter's goals, measured on the display (scripts/bench runs this under Xvfb when
# there is none): the demo's start-up to its first frame, its memory with windows but no web view,
# and that no page-engine process exists before a web view is shown. Goal lines come last.
# Usage: bench/gtk/run.sh <build-dir>
set -euo pipefail
build=${1:?build directory}
demo=$build/tools/demo/demo
probe=$build/bench/gtk/gtk_engine_probe
frame_bench=$build/bench/gtk/bench_gtk_first_frame
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ -x "$frame_bench" ]; then
  "$frame_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>/dev/null || true
fi

startup="demo start-up to first frame: not built (goal <= 150 ms) MISS"
memory="demo memory with windows, no web view: not built (goal <= 100 MB RSS) MISS"
if [ -x "$demo" ]; then
  times=()
  peak_kb=0
  for run in 1 2 3 4 5 6 7; do
    mark=$work/frame.$run
    start=$(date +%s%3N)
    NIMDESK_FIRST_FRAME_FILE=$mark "$demo" "$work/shots" >/dev/null 2>&1 &
    pid=$!
    while kill -0 "$pid" 2>/dev/null; do
      rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || echo 0)
      [ "${rss:-0}" -gt "$peak_kb" ] && peak_kb=$rss
      sleep 0.02
    done
    wait "$pid" || true
    if [ -s "$mark" ]; then times+=($(( $(cat "$mark") - start ))); fi
  done
  echo "first-frame times (ms): ${times[*]:-none}"
  if [ ${#times[@]} -gt 0 ]; then
    median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
    startup=$(awk -v ms="$median" 'BEGIN { printf "demo start-up to first frame: %d ms (goal <= 150 ms) %s", ms, (ms <= 150 ? "PASS" : "MISS") }')
  else
    startup="demo start-up to first frame: no frame drawn (goal <= 150 ms) MISS"
  fi
  memory=$(awk -v kb="$peak_kb" 'BEGIN { mb = kb / 1024; printf "demo memory with windows, no web view: %.1f MB RSS (goal <= 100 MB RSS) %s", mb, (mb > 0 && mb <= 100 ? "PASS" : "MISS") }')
fi

engine="no WebKit process before the first visible web view: not built (goal = 0) MISS"
if [ -x "$probe" ]; then
  report=$("$probe" http://127.0.0.1:9/tongji.html 2>/dev/null || true)
  echo "$report"
  unseen=$(echo "$report" | sed -n 's/^engine processes while unseen: //p')
  shown=$(echo "$report" | sed -n 's/^engine processes once shown: //p')
  if [ -n "$unseen" ] && [ -n "$shown" ]; then
    # Seeing the engine start once the view shows proves the count would catch it earlier.
    verdict=MISS
    [ "$unseen" -eq 0 ] && [ "$shown" -gt 0 ] && verdict=PASS
    engine="no WebKit process before the first visible web view: $unseen (goal = 0; $shown once shown) $verdict"
  fi
fi

echo "$startup"
echo "$memory"
echo "$engine"
