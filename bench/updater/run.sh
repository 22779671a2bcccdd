#!/usr/bin/env bash
# The updater's goals on a 256 MB program file served by the stand-in update directory on loopback:
# its download throughput against `curl -o` on the same file in the same run, and the peak memory of
# a whole headless update run (check, download, signature check, install). Goal lines come last.
# Usage: bench/updater/run.sh <build-dir>
set -euo pipefail
build=${1:?build directory}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
bench=$build/bench/updater/bench_updater_download
update=$build/updater/app/update
work=$(mktemp -d /tmp/update-bench.XXXXXX)
server=
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

size_mb=256
mkdir -p "$work/serve" "$work/run" "$work/out"
# A program that runs (the install ends by starting it), padded to the full size.
cp /bin/true "$work/serve/nimdesk"
head -c $((size_mb * 1024 * 1024 - $(stat -c %s /bin/true))) /dev/urandom >> "$work/serve/nimdesk"
"$source_dir/tools/sign-release" keygen "$work/release.pem" > "$work/release.pub"
"$source_dir/tools/sign-release" manifest "$work/release.pem" "$work/serve/nimdesk" 2.0 nimdesk > "$work/serve/gengxin.xml"

/usr/bin/python3 "$source_dir/standin/server.py" --port 0 --update-dir "$work/serve" \
  --state-dir "$work/state" --exit-with-pid $$ > "$work/server.out" 2>&1 &
server=$!
for _ in $(seq 100); do grep -q '^port ' "$work/server.out" 2>/dev/null && break; sleep 0.1; done
port=$(awk '/^port / { print $2; exit }' "$work/server.out")
url=http://127.0.0.1:$port/update/nimdesk

# curl -o and the updater's download in turns, so both see the same load; the best of seven each.
curl_ms= update_ms=
best() { if [ -z "$1" ] || [ "$2" -lt "$1" ]; then echo "$2"; else echo "$1"; fi; }
for _ in 1 2 3 4 5 6 7; do
  start=$(date +%s%N)
  curl -s -o "$work/out/curl" "$url"
  curl_ms=$(best "$curl_ms" $(( ($(date +%s%N) - start) / 1000000 )))
  rm -f "$work/out/curl"
  [ -x "$bench" ] || continue
  UPDATE_BENCH_URL=$url UPDATE_BENCH_OUT=$work/out/update "$bench" --benchmark_format=json > "$work/bench.json" 2> "$work/bench.err" || true
  ms=$(/usr/bin/python3 - "$work/bench.json" <<'PY'
import json, sys
try:
    runs = [b for b in json.load(open(sys.argv[1]))["benchmarks"] if not b.get("error_occurred")]
except (OSError, ValueError, KeyError):
    runs = []
print(int(min(b["real_time"] for b in runs)) if runs else "")
PY
)
  [ -n "$ms" ] && update_ms=$(best "$update_ms" "$ms")
  rm -f "$work/out/update"
done
echo "download of ${size_mb} MB: curl -o ${curl_ms} ms, updater ${update_ms:-failed} ms"

# A whole headless update run, its peak resident memory.
peak_mb=
if [ -x "$update" ]; then
  cp "$update" "$work/run/update"
  NIMDESK_UPDATE_BASE=http://127.0.0.1:$port/update/ NIMDESK_UPDATE_PUBKEY=$(cat "$work/release.pub") \
    NIMDESK_UPDATE_WAIT_MS=0 DISPLAY= /usr/bin/time -f '%M' -o "$work/rss" "$work/run/update" 2> "$work/update.err" || true
  if grep -q 'installed and started' "$work/update.err" && cmp -s "$work/run/nimdesk" "$work/serve/nimdesk"; then
    peak_mb=$(awk '{ printf "%.1f", $1 / 1024 }' "$work/rss")
  else
    echo "update run did not install:"; grep -v '%$' "$work/update.err" || true
  fi
fi

if [ -n "$update_ms" ] && [ "$update_ms" -gt 0 ]; then
  awk -v c="$curl_ms" -v u="$update_ms" -v mb="$size_mb" 'BEGIN {
    r = c / u; printf "update download %dMB vs curl -o: %.2fx (goal >= 0.9) %s\n", mb, r, (r >= 0.9 ? "PASS" : "MISS") }'
else
  echo "update download ${size_mb}MB vs curl -o: failed (goal >= 0.9) MISS"
fi
if [ -n "$peak_mb" ]; then
  awk -v m="$peak_mb" -v mb="$size_mb" 'BEGIN {
    printf "update peak RSS %dMB: %.1f MB (goal <= 32) %s\n", mb, m, (m <= 32 ? "PASS" : "MISS") }'
else
  echo "update peak RSS ${size_mb}MB: failed (goal <= 32) MISS"
fi
