#!/usr/bin/env bash
# run.sh <build-dir>: runs the xml loading benchmarks and prints the goal lines last.
set -euo pipefail
build=$1
results=$(mktemp)
trap 'rm -f "$results"' EXIT
"$build/bench/xml/bench_xml" --benchmark_min_time=0.3 --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_out="$results" --benchmark_out_format=json
/usr/bin/python3 - "$results" <<'PY'
import json, sys
# Median CPU time of the benchmark thread over the repetitions: on a shared machine wall time
# mostly measures the queue, and single runs swing with the neighbours' load.
runs = {b["run_name"]: b for b in json.load(open(sys.argv[1]))["benchmarks"] if b.get("aggregate_name") == "median"}
def ms(name):
    b = runs[name]
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
    return b["cpu_time"] * scale
ours1, ours10 = ms("xml/load/ours/1048576"), ms("xml/load/ours/10485760")
peer1 = ms("xml/load/pugixml/1048576")
account, account_peer = ms("xml/account_lookups/ours"), ms("xml/account_lookups/pugixml")
print(f"account answer + 18 lookups: ours {account * 1000:.1f} us, pugixml {account_peer * 1000:.1f} us")
print(f"1 MB load: ours {ours1:.2f} ms, pugixml {peer1:.2f} ms; 10 MB load: ours {ours10:.2f} ms")
def goal(label, ratio, target):
    print(f"{label}: {ratio:.2f}x (goal <= {target:g}) {'PASS' if ratio <= target else 'MISS'}")
goal("xml load 1MB vs pugixml", ours1 / peer1, 2)
goal("xml load 10MB vs 1MB", ours10 / ours1, 11)
PY
