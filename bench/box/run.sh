#!/usr/bin/env bash
# The box's goals, measured on the display (scripts/bench runs this under Xvfb when there is none),
# against Debian's plank dock started the same way in the same run: start to the first window shown,
# idle cost while docked, memory, hover to panel, and no page-engine process while no web window is
# shown. Goal lines come last.
# Usage: bench/box/run.sh <build-dir>
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:?build directory}
nimdesk=$build/box/nimdesk
hover=$build/bench/box/bench_box_hover
work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"' EXIT
export HOME=$work # plank keeps its settings there; a fresh one each run

# The peer is installed for this benchmark only.
if ! command -v plank >/dev/null && [ "$(id -u)" = 0 ]; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq plank >/dev/null 2>&1 || true
fi

# ms from start until `probe` finds a shown window (polled every 10 ms, same for both programs).
time_to_window() { # time_to_window <probe command> <program...>
  local probe=$1
  shift
  local start now
  start=$(date +%s%3N)
  "$@" >/dev/null 2>&1 &
  local pid=$!
  pids+=("$pid")
  for _ in $(seq 1000); do
    if eval "$probe" >/dev/null 2>&1; then
      now=$(date +%s%3N)
      kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
      echo $((now - start))
      return 0
    fi
    sleep 0.01
  done
  kill "$pid" 2>/dev/null || true
  return 1
}
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)] }'; }
rss_mb() { awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# The bar is the box's first window shown; the same light probe serves both programs.
box_probe="xdotool search --onlyvisible --classname '^nimdesk\$'"
plank_probe="xdotool search --onlyvisible --class plank"
box_ms=$(for _ in 1 2 3 4 5; do time_to_window "$box_probe" "$nimdesk" || true; done | median)
plank_ms=
if command -v plank >/dev/null; then
  plank_ms=$(for _ in 1 2 3 4 5; do time_to_window "$plank_probe" plank || true; done | median)
fi
echo "start to first window shown (ms): nimdesk ${box_ms:-none}, plank ${plank_ms:-none}"

# Docked and idle: the pointer rests on the bar; 30 s of CPU and the memory after it.
"$nimdesk" >/dev/null 2>&1 &
box_pid=$!
pids+=("$box_pid")
sleep 2
xdotool mousemove 31 525
sleep 3
engines_unseen=$(pgrep -c -P "$box_pid" || true)
ticks_before=$(cpu_ticks "$box_pid")
sleep 30
ticks_after=$(cpu_ticks "$box_pid")
box_rss=$(rss_mb "$box_pid")
kill "$box_pid" 2>/dev/null || true
hz=$(getconf CLK_TCK)
idle_cpu=$(awk -v d=$((ticks_after - ticks_before)) -v hz="$hz" 'BEGIN { printf "%.2f", d * 100 / (hz * 30) }')
plank_rss=
if command -v plank >/dev/null; then
  plank &>/dev/null &
  plank_pid=$!
  pids+=("$plank_pid")
  sleep 5
  plank_rss=$(rss_mb "$plank_pid" 2>/dev/null || true)
  kill "$plank_pid" 2>/dev/null || true
fi
echo "docked idle: ${idle_cpu}% of a core, nimdesk ${box_rss} MB RSS, plank ${plank_rss:-none} MB RSS"

hover_ms=
if [ -x "$hover" ]; then
  "$hover" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null \
    >"$work/hover.csv" || true
  hover_ms=$(awk -F, '/_median"?,/ { print $3 }' "$work/hover.csv" | head -n1)
fi

ratio_line() { # ratio_line <goal> <measured> <peer> <limit>
  awk -v goal="$1" -v m="$2" -v p="$3" -v limit="$4" 'BEGIN {
    if (m == "" || p == "" || p == 0) { printf "%s: not measured (goal <= %.1fx the peer) MISS\n", goal, limit; exit }
    r = m / p; printf "%s: %.2fx (goal <= %.1fx the peer) %s\n", goal, r, limit, (r <= limit ? "PASS" : "MISS") }'
}
ratio_line "box start to the bar shown, against plank" "$box_ms" "$plank_ms" 1.0
awk -v c="$idle_cpu" 'BEGIN { printf "box docked idle 30 s CPU: %.2f%% of a core (goal <= 0.1%%) %s\n", c, (c <= 0.1 ? "PASS" : "MISS") }'
ratio_line "box docked idle RSS, against plank" "$box_rss" "$plank_rss" 0.8
awk -v ms="$hover_ms" 'BEGIN { if (ms == "") { print "box hover on a category button to its panel presented: not measured (goal <= 16 ms) MISS"; exit }
  printf "box hover on a category button to its panel presented: %.2f ms (goal <= 16 ms) %s\n", ms, (ms <= 16 ? "PASS" : "MISS") }'
awk -v n="${engines_unseen:-x}" 'BEGIN { printf "box page-engine processes with no web window shown: %s (goal = 0) %s\n", n, (n == "0" ? "PASS" : "MISS") }'
