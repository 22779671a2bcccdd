#!/usr/bin/env bash
# Times a mouse move onto an image button until its new picture is presented, on the dock-sized
# layered form (the goal) and on a plain window (for comparison); prints the goal line last.
# The goal is judged on wall time; the processor time of the same path is printed beside it, as
# on a busy shared machine the wall time also holds the time other processes ran.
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
# Columns: name, iterations, real_time, cpu_time, time_unit, ..., then the cpu_us counter last.
median() { echo "$csv" | awk -F, -v name="$1" -v column="$2" 'index($1, name) && /_median"?,/ { print $column }'; }
plain_us=$(median OnPlainWindow 3)
dock_us=$(median OnDockForm 3)
dock_cpu_us=$(echo "$csv" | awk -F, 'index($1, "OnDockForm") && /_median"?,/ { print $NF }')
awk -v us="$plain_us" 'BEGIN { printf "plain window, button repainted alone: %.3f ms\n", us / 1000 }'
awk -v us="$dock_cpu_us" 'BEGIN { printf "dock form, processor time of the move: %.3f ms\n", us / 1000 }'
awk -v us="$dock_us" 'BEGIN {
  ms = us / 1000
  printf "mouse move to presented button: %.3f ms (goal <= 1) %s\n", ms, (ms <= 1 ? "PASS" : "MISS")
}'
