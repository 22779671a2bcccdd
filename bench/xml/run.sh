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
# Medians over repetitions, in processor time: on a shared machine wall time mostly measures the
# queue. The goals come from the paired rounds of xml/goal_round, one repetition per round.
runs = {b["run_name"]: b for b in json.load(open(sys.argv[1]))["benchmarks"] if b.get("aggregate_name") == "median"}
def ms(name):
    b = runs[name]
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
    return b["cpu_time"] * scale
account, account_peer = ms("xml/account_lookups/ours"), ms("xml/account_lookups/pugixml")
rounds = next(b for name, b in runs.items() if name.startswith("xml/goal_round"))
print(f"account answer + 18 lookups: ours {account * 1000:.1f} us, pugixml {account_peer * 1000:.1f} us")
print(f"separate runs: 1 MB load ours {ms('xml/load/ours/1048576'):.2f} ms, pugixml {ms('xml/load/pugixml/1048576'):.2f} ms; "
      f"10 MB load ours {ms('xml/load/ours/10485760'):.2f} ms")
print(f"paired rounds (median): 1 MB load ours {rounds['ours_1MB_ms']:.2f} ms, pugixml {rounds['pugixml_1MB_ms']:.2f} ms; "
      f"10 MB load ours {rounds['ours_10MB_ms']:.2f} ms, pugixml {rounds['pugixml_10MB_ms']:.2f} ms")
def goal(label, ratio, target):
    print(f"{label}: {ratio:.2f}x (goal <= {target:g}) {'PASS' if ratio <= target else 'MISS'}")
goal("xml load 1MB vs pugixml", rounds["ours_vs_pugixml_1MB"], 2)
goal("xml load 10MB vs pugixml", rounds["ours_vs_pugixml_10MB"], 1.5)
PY
