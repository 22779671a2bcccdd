#!/usr/bin/env bash
# run.sh <build-dir>: signing and building one API request against liboauth's oauth_sign_url2, same run.
# CPU time, not wall time: the machine is shared and wall time counts the neighbours.
set -euo pipefail
build=${1:?build directory}
results=$(mktemp)
trap 'rm -f "$results"' EXIT
"$build/bench/microblog/microblog_sign_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_out="$results" --benchmark_out_format=json
/usr/bin/python3 - "$results" <<'PY'
import json, sys
runs = {b["run_name"]: b["cpu_time"] for b in json.load(open(sys.argv[1]))["benchmarks"] if b.get("aggregate_name") == "median"}
ratio = runs["liboauthSignedUrl"] / runs["ourSignedRequest"]
print(f"oauth sign vs liboauth: {ratio:.2f}x faster (goal >= 2) {'PASS' if ratio >= 2 else 'MISS'}")
PY
