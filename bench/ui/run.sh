#!/usr/bin/env bash
# Times a mouse move onto an image button until its new picture is presented, on the dock-sized
# layered form (the goal) and on a plain window (for comparison); prints the goal line last.
# Usage: bench/ui/run.sh <build-dir>
set -euo pipefail
build=${1:?build directory}
program="$build/bench/ui/bench_ui"
if [ ! -x "$program" ]; then
  echo "mouse move to presented button: not built (goal <= 1) MISS"
  exit 0
fi
csv=$("$program" --benchmark_repetitions=9 --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null)
echo "$csv"
median_us() { echo "$csv" | awk -F, -v name="$1" 'index($1, name) && /_median"?,/ { print $3 }'; }
plain_us=$(median_us OnPlainWindow)
dock_us=$(median_us OnDockForm)
awk -v us="$plain_us" 'BEGIN { printf "plain window, button repainted alone: %.3f ms\n", us / 1000 }'
awk -v us="$dock_us" 'BEGIN {
  ms = us / 1000
  printf "mouse move to presented button: %.3f ms (goal <= 1) %s\n", ms, (ms <= 1 ? "PASS" : "MISS")
}'
