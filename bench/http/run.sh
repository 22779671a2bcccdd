#!/usr/bin/env bash
# run.sh <build-dir>: an 8 MB picture through uploadMultipart and through curl -F to one loopback server,
# in plain text and over TLS.
set -euo pipefail
build=$1
results=$(mktemp)
trap 'rm -f "$results"' EXIT
# Repetitions interleaved at random so both sides meet the same load; medians are compared.
"$build/bench/http/http_upload_bench" --benchmark_repetitions=12 --benchmark_enable_random_interleaving=true \
  --benchmark_min_time=0.5 --benchmark_report_aggregates_only=true --benchmark_out="$results" --benchmark_out_format=json
/usr/bin/python3 - "$results" <<'PY'
import json, sys
runs = {b["name"].split("/")[0]: b for b in json.load(open(sys.argv[1]))["benchmarks"] if b.get("aggregate_name") == "median"}
def goal(label, ours, curl, target):
    ratio = runs[ours]["bytes_per_second"] / runs[curl]["bytes_per_second"]
    print(f"{label}: {ratio:.2f}x throughput (goal >= {target:g}) {'PASS' if ratio >= target else 'MISS'}")
goal("multipart upload 8MB vs curl -F", "uploadMultipart", "curlForm", 1.0)
goal("multipart upload 8MB over TLS vs curl -F", "uploadMultipartTls", "curlFormTls", 0.9)
PY
