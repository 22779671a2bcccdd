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
# The thread's CPU time, not the wall clock: the machine is shared, and a busy neighbour would
# otherwise be counted as our drawing time. Composition runs on one thread and never waits.
median_us=$(echo "$csv" | awk -F, '/_median"?,/ { print $4 }')
awk -v us="$median_us" 'BEGIN {
  if (us == "") { print "ComposeForm 62x627 16 buttons: failed (goal <= 0.5) MISS"; exit }
  ms = us / 1000
  printf "ComposeForm 62x627 16 buttons: %.3f ms (goal <= 0.5) %s\n", ms, (ms <= 0.5 ? "PASS" : "MISS")
}'
