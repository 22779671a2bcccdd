#!/usr/bin/env bash
# The box program's goals, measured from outside on the display against peers in the same run:
# start-up to the bar on the screen against the dock plank, the docked bar's idle processor time and
# memory, the pointer on the music button to its panel on the screen, the web window's page against
# a bare web view, and no web engine before a web window is shown. Without a built nimdesk the peers are still measured and the box's goal
# lines say MISS. Goal lines come last.
# Usage: bench/box/run.sh <build-dir>   (NIMDESK_BENCH_PROGRAM names another nimdesk to measure;
# NIMDESK_BENCH_SMAPS_DIR, a folder, receives each side's memory mappings at the end of its idle period)
set -euo pipefail
build=${1:?build directory}
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
probe=$build/bench/box/box_present_probe
bare=$build/bench/box/bare_webview
nimdesk=${NIMDESK_BENCH_PROGRAM:-$build/box/nimdesk}
proctree() { /usr/bin/python3 "$here/proctree.py" "$@"; }
rounds=5
# Start-up varies most on a shared machine, so it gets more rounds.
start_rounds=9
idle_seconds=30
# A page counts as shown once its window has drawn nothing for this long.
quiet_ms=2000

# The peers and the session bus they expect are the bench's own needs, not the project's.
if ! command -v plank >/dev/null || ! command -v dbus-daemon >/dev/null; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get install -y --no-install-recommends plank dbus-daemon >/dev/null 2>&1 \
    || { apt-get update >/dev/null 2>&1 && apt-get install -y --no-install-recommends plank dbus-daemon >/dev/null 2>&1; } \
    || echo "could not install plank"
fi

work=$(mktemp -d /tmp/box-bench.XXXXXX)
started=() bus=
cleanup() {
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  # The helpers the bus started first, so the bus itself collects them before it goes.
  if [ -n "$bus" ]; then
    for pid in $(proctree below "$bus"); do kill "$pid" 2>/dev/null || true; done
    sleep 0.3
    kill "$bus" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
# Both programs start from the same empty per-user folders, so neither finds the other's (or the
# user's) settings and caches.
export XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache XDG_DATA_HOME=$work/data
mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME"
# A private session bus, as on a desktop: plank reaches its helpers through it.
dbus-daemon --session --fork --print-address=1 --print-pid=1 > "$work/bus" 2>/dev/null || true
if [ -s "$work/bus" ]; then
  export DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p "$work/bus")
  bus=$(sed -n 2p "$work/bus")
fi
# The stand-in services: the box's addresses point there, and it serves the page both web views open.
/usr/bin/python3 "$source_dir/standin/server.py" --port 0 --state-dir "$work/standin" --exit-with-pid $$ \
  > "$work/server.out" 2>&1 &
started+=("$!")
for _ in $(seq 100); do grep -q '^port ' "$work/server.out" 2>/dev/null && break; sleep 0.1; done
base=http://127.0.0.1:$(awk '/^port / { print $2; exit }' "$work/server.out")
export NIMDESK_VENDOR_SITE=$base NIMDESK_VENDOR_HOME=$base NIMDESK_UPDATE_BASE=$base/update/
# The box's sign-in page, which its user button opens at 600 x 400 when no sign-in is stored.
page=$base/sina1/

median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)] }'; }
field() { sed -n "s/^$1: //p"; }
have_box() { [ -x "$nimdesk" ]; }
# A copy in a folder of its own, so no settings or stored sign-in beside the build change its course.
if have_box; then
  mkdir -p "$work/program"
  cp "$nimdesk" "$work/program/nimdesk"
  # Its network helper goes beside it, as in the build.
  cp "$(dirname "$nimdesk")/nimdesk-net" "$work/program/"
  nimdesk=$work/program/nimdesk
fi
absent="not measured (nimdesk not built)"

# 1. Start to the first window drawn on the screen, plank and the box in turns; round 0 warms up.
plank_ms=() box_ms=() box_mark_ms=()
for round in $(seq 0 "$start_rounds"); do
  if command -v plank >/dev/null; then
    ms=$("$probe" start --own-window -- plank 2>/dev/null | field 'drawn ms' || true)
    [ "$round" -gt 0 ] && [ -n "$ms" ] && plank_ms+=("$ms")
  fi
  have_box || continue
  mark=$work/frame.$round
  report=$(NIMDESK_FIRST_FRAME_FILE=$mark "$probe" start --role MainBar -- "$nimdesk" 2>/dev/null || true)
  ms=$(field 'drawn ms' <<<"$report")
  [ "$round" -gt 0 ] && [ -n "$ms" ] && box_ms+=("$ms")
  since=$(field 'started wall ms' <<<"$report")
  [ "$round" -gt 0 ] && [ -s "$mark" ] && [ -n "$since" ] && box_mark_ms+=($(( $(cat "$mark") - since )))
done
echo "start to first window drawn (ms): plank ${plank_ms[*]:-failed}; nimdesk MainBar ${box_ms[*]:-none}"
echo "nimdesk's own first-frame mark (ms from start): ${box_mark_ms[*]:-none}"
plank_start=$(median "${plank_ms[@]}")
box_start=$(median "${box_ms[@]}")

# Processor ticks over the idle period as a share of one core, and "PSS_KB RSS_KB" at its end.
idle_measure() { # idle_measure <pid> <output prefix>
  local before after
  before=$(proctree cpu "$1")
  sleep "$idle_seconds"
  after=$(proctree cpu "$1")
  awk -v t=$(( after - before )) -v hz="$(getconf CLK_TCK)" -v s="$idle_seconds" \
    'BEGIN { printf "%.3f\n", t / hz / s * 100 }' > "$2.cpu"
  proctree memory "$1" > "$2.memory"
  # For a closer look at where the memory goes: NIMDESK_BENCH_SMAPS_DIR keeps each side's mappings.
  [ -n "${NIMDESK_BENCH_SMAPS_DIR:-}" ] && cp "/proc/$1/smaps" "$NIMDESK_BENCH_SMAPS_DIR/$(basename "$2").smaps"
  true
}

# 2 and 3. The box docked, the pointer resting on the bar clear of its buttons (at a height where
# moving there closes the panels); the hover rounds first, then the idle period.
hover_ms=() engines_before= engines_after= box_web=
if have_box; then
  "$nimdesk" > "$work/nimdesk.log" 2>&1 &
  box_pid=$!
  started+=("$box_pid")
  if "$probe" wait --role MainBar > /dev/null; then
    "$probe" point --bar MainBar --at 31,370 || true
    sleep 3.5 # past the first dock tick, which would slide the bar off were the pointer away
    "$probe" hover --bar MainBar --button 32,120 --rest 31,370 --panel MusicPanel --rounds 7 > "$work/hover" || true
    cat "$work/hover"
    read -ra hover_ms <<<"$(sed -n 's/.*drawn \([0-9.]*\) ms/\1/p' "$work/hover" | tr '\n' ' ')"
    sleep 3
    idle_measure "$box_pid" "$work/box"
    engines_before=$(proctree engines "$box_pid")
    # 4. The user button opens the sign-in page in the first web window: from its mapping until
    # its drawing settles (the loading picture stops when the page is shown).
    box_web=$("$probe" settle --quiet-ms "$quiet_ms" --role MicroblogWindow --bar MainBar --click 31,52 || true)
    engines_after=$(proctree engines "$box_pid")
    echo "nimdesk sign-in page after the user button: ${box_web:-no MicroblogWindow shown and settled}" | tr '\n' ' '; echo
  else
    echo "nimdesk showed no MainBar; its log:"; cat "$work/nimdesk.log"
  fi
  kill "$box_pid" 2>/dev/null || true
  wait "$box_pid" 2>/dev/null || true
fi
if command -v plank >/dev/null; then
  plank > /dev/null 2>&1 &
  plank_pid=$!
  started+=("$plank_pid")
  if "$probe" wait --pid "$plank_pid" > /dev/null; then
    "$probe" point --at 640,300 || true # clear of the dock at the bottom
    sleep 5
    idle_measure "$plank_pid" "$work/plank"
  fi
  kill "$plank_pid" 2>/dev/null || true
  wait "$plank_pid" 2>/dev/null || true
fi
for side in plank box; do
  [ -s "$work/$side.memory" ] && read -r pss rss < "$work/$side.memory" \
    && echo "$side idle: $(cat "$work/$side.cpu")% of one core over ${idle_seconds} s, PSS ${pss} kB, RSS ${rss} kB"
done

# 4. The same page in a bare web view: until loaded (round 0 also counts its engine processes,
# proving the count finds them once a web view is shown), and from its mapping until settled.
bare_ms=() bare_settle_ms=() bare_engines=0
for round in $(seq 0 "$rounds"); do
  start=$(date +%s%3N)
  "$bare" "$page" 600 400 > "$work/bare.out" 2>/dev/null &
  bare_pid=$!
  while [ "$round" -eq 0 ] && kill -0 "$bare_pid" 2>/dev/null; do
    count=$(proctree engines "$bare_pid" 2>/dev/null || echo 0)
    [ "$count" -gt "$bare_engines" ] && bare_engines=$count
    sleep 0.05
  done
  wait "$bare_pid" || true
  done_at=$(field 'load finished wall ms' < "$work/bare.out")
  [ "$round" -gt 0 ] && [ -n "$done_at" ] && bare_ms+=($(( done_at - start )))
  # The bare view draws nothing while its engine starts, which can look settled; a round counts only
  # when its drawing settled after the page finished loading.
  report=$("$probe" settle --quiet-ms "$quiet_ms" --own-window -- "$bare" "$page" 600 400 stay 2>/dev/null || true)
  mapped=$(field 'mapped ms' <<<"$report") settled=$(field 'settled ms' <<<"$report")
  settled_at=$(field 'settled wall ms' <<<"$report") loaded_at=$(field 'load finished wall ms' <<<"$report")
  if [ -n "$settled_at" ] && [ -n "$loaded_at" ] && [ "$settled_at" -ge "$loaded_at" ]; then
    [ "$round" -gt 0 ] && bare_settle_ms+=($(awk -v a="$mapped" -v b="$settled" 'BEGIN { print b - a }'))
  else
    echo "bare web view round $round: settled before its page loaded, not counted"
  fi
done
echo "bare web view, start to page loaded (ms): ${bare_ms[*]:-failed}; engine processes once shown: $bare_engines"
echo "bare web view, window mapped to page settled (ms): ${bare_settle_ms[*]:-failed}"
box_settle=$(awk '/^mapped ms: / { m = $3 } /^settled ms: / { print $3 - m }' <<<"$box_web")

ratio_line() { # ratio_line <label> <ours> <peer> <target> [note]
  awk -v label="$1" -v a="$2" -v b="$3" -v t="$4" -v note="${5:-}" 'BEGIN {
    if (a == "" || b == "" || b == 0) { printf "%s: not measured%s (goal <= %s) MISS\n", label, note, t; exit }
    r = a / b; printf "%s: %.2fx (%s vs %s) (goal <= %s) %s\n", label, r, a, b, t, (r <= t ? "PASS" : "MISS") }'
}
if have_box; then
  ratio_line "nimdesk start to bar drawn vs plank to its window" "$box_start" "$plank_start" 1.0
  if [ -s "$work/box.cpu" ]; then
    awk -v p="$(cat "$work/box.cpu")" 'BEGIN {
      printf "nimdesk docked idle processor time: %.3f%% of one core (goal <= 0.1%%) %s\n", p, (p <= 0.1 ? "PASS" : "MISS") }'
  else
    echo "nimdesk docked idle processor time: not measured (goal <= 0.1%) MISS"
  fi
  read -r box_pss _ < "$work/box.memory" 2>/dev/null || box_pss=
  read -r plank_pss _ < "$work/plank.memory" 2>/dev/null || plank_pss=
  ratio_line "nimdesk docked idle PSS vs plank" "$box_pss" "$plank_pss" 0.8
  if [ ${#hover_ms[@]} -gt 0 ]; then
    awk -v ms="$(median "${hover_ms[@]}")" 'BEGIN {
      printf "pointer on the music button to MusicPanel drawn: %.2f ms (goal <= 16 ms) %s\n", ms, (ms <= 16 ? "PASS" : "MISS") }'
  else
    echo "pointer on the music button to MusicPanel drawn: not measured (goal <= 16 ms) MISS"
  fi
  ratio_line "web window mapped to page settled vs bare web view" "$box_settle" "$(median "${bare_settle_ms[@]}")" 1.2 \
    "$([ -z "$box_settle" ] && echo " (the user button showed no settled MicroblogWindow)")"
  # A zero only counts when the same count finds the engine of a shown web view: the box's own, or
  # failing that the bare web view's.
  if [ -n "$engines_before" ] && [ "${engines_after:-0}" -gt 0 ]; then
    seen="$engines_after once its web window is shown"
  elif [ -n "$engines_before" ] && [ "$bare_engines" -gt 0 ]; then
    seen="no web window shown; $bare_engines under the bare web view"
  fi
  if [ -n "${seen:-}" ]; then
    echo "nimdesk web engine processes before a web window is shown: $engines_before (goal = 0; $seen) $([ "$engines_before" -eq 0 ] && echo PASS || echo MISS)"
  else
    echo "nimdesk web engine processes before a web window is shown: not measured (goal = 0) MISS"
  fi
else
  echo "nimdesk start to bar drawn vs plank to its window: $absent (goal <= 1.0) MISS"
  echo "nimdesk docked idle processor time: $absent (goal <= 0.1%) MISS"
  echo "nimdesk docked idle PSS vs plank: $absent (goal <= 0.8) MISS"
  echo "pointer on the music button to MusicPanel drawn: $absent (goal <= 16 ms) MISS"
  echo "web window mapped to page settled vs bare web view: $absent (goal <= 1.2) MISS"
  echo "nimdesk web engine processes before a web window is shown: $absent (goal = 0) MISS"
fi
