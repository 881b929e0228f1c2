#!/usr/bin/env bash
# `make bench`: native and in-browser figures side by side, in one run.
# Usage: scripts/bench.sh [build dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
echo "Native benchmarks (Google Benchmark)..." >&2
# The two the table reports, ten repetitions each; the report takes the best
# mean, as for the module. The binary's other benchmarks are for profiling by hand.
"$build/tests/benchmarks" --benchmark_filter='^BM_(sliderEvent|loadAndRefresh)/' \
  --benchmark_format=json --benchmark_out="$out/native.json" \
  --benchmark_out_format=json --benchmark_repetitions=10 --benchmark_report_aggregates_only=false >/dev/null
echo "Browser timing (headless Chromium, 200 events per size)..." >&2
AHP_PAGE="$PWD/$build/page/index.html" node tests/bench/browser_bench.mjs >"$out/browser.jsonl"
node tests/bench/report.mjs "$out/native.json" "$out/browser.jsonl"
