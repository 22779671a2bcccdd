#!/usr/bin/env bash
# Times ComposeForm on a dock-sized form, and the window skin's cache rebuild and hover change on a
# 1024 x 710 window; prints the goal lines last.
# Usage: bench/skin/run.sh <build-dir>
set -euo pipefail
build=${1:?build directory}
program="$build/bench/skin/bench_skin"
skin_program="$build/bench/skin/bench_smartskin"
goals=()

if [ -x "$program" ]; then
  csv=$("$program" --benchmark_repetitions=9 --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null)
  echo "$csv"
  # The thread's CPU time, not the wall clock: the machine is shared, and a busy neighbour would
  # otherwise be counted as our drawing time. Composition runs on one thread and never waits.
  median_us=$(echo "$csv" | awk -F, '/_median"?,/ { print $4 }')
  goals+=("$(awk -v us="$median_us" 'BEGIN {
    if (us == "") { print "ComposeForm 62x627 16 buttons: failed (goal <= 0.5) MISS"; exit }
    ms = us / 1000
    printf "ComposeForm 62x627 16 buttons: %.3f ms (goal <= 0.5) %s\n", ms, (ms <= 0.5 ? "PASS" : "MISS")
  }')")
else
  goals+=("ComposeForm 62x627 16 buttons: not built (goal <= 0.5) MISS")
fi

if [ -x "$skin_program" ]; then
  csv=$("$skin_program" --benchmark_repetitions=9 --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null)
  echo "$csv"
  # PaintCache: CPU time (column 4). The hover change is timed by hand around the message, so its
  # real-time column (3) holds the measured time.
  paint_us=$(echo "$csv" | awk -F, 'index($1, "paintCache") && /_median"?,/ { print $4 }')
  hover_us=$(echo "$csv" | awk -F, 'index($1, "hoverChange") && /_median"?,/ { print $3 }')
  goal() {
    awk -v us="$2" -v name="$1" -v target="$3" 'BEGIN {
      if (us == "") { printf "%s: failed (goal <= %s) MISS\n", name, target; exit }
      ms = us / 1000
      printf "%s: %.3f ms (goal <= %s) %s\n", name, ms, target, (ms <= target + 0 ? "PASS" : "MISS")
    }'
  }
  goals+=("$(goal "PaintCache 1024x710" "$paint_us" 2)")
  goals+=("$(goal "skin hover change to presented pixels" "$hover_us" 0.2)")
else
  goals+=("PaintCache 1024x710: not built (goal <= 2) MISS")
  goals+=("skin hover change to presented pixels: not built (goal <= 0.2) MISS")
fi

printf '%s\n' "${goals[@]}"
