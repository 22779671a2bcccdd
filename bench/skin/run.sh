#!/usr/bin/env bash
# Times ComposeForm on a dock-sized form and prints the goal line last.
# Usage: bench/skin/run.sh <build-dir>
set -euo pipefail
build=${1:?build directory}
program="$build/bench/skin/bench_skin"
if [ ! -x "$program" ]; then
  echo "ComposeForm 62x627 16 buttons: not built (goal <= 0.5) MISS"
  exit 0
fi
csv=$("$program" --benchmark_repetitions=9 --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null)
echo "$csv"
median_us=$(echo "$csv" | awk -F, '/_median"?,/ { print $3 }')
awk -v us="$median_us" 'BEGIN {
  ms = us / 1000
  printf "ComposeForm 62x627 16 buttons: %.3f ms (goal <= 0.5) %s\n", ms, (ms <= 0.5 ? "PASS" : "MISS")
}'
