#!/usr/bin/env bash
# `make bench`: what a slider event costs where the user waits for it, in
# headless Chromium (and in the desktop window when the program is built),
# the module against native C++ in alternating rounds, loading, and the
# desktop window's memory over a few minutes of use.
# Usage: scripts/bench.sh [build dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
echo "Chromium (one event per frame, module against native, loading)..." >&2
AHP_PAGE="$PWD/$build/page/index.html" NODE_PATH="$PWD/node_modules" \
  node tests/bench/browser_bench.mjs "$build/tests/benchmarks" >"$out/browser.jsonl"
if [ -x "$build/tests/ahp-workbench-probe" ]; then
  echo "Desktop window under Xvfb..." >&2
  bash tests/bench/desktop_bench.sh "$build" >"$out/desktop.jsonl" || echo "desktop bench failed" >&2
fi
node tests/bench/report.mjs "$out/browser.jsonl" "$out/desktop.jsonl"
if [ -x "$build/tests/ahp-workbench-probe" ]; then
  # The hour-long run is tests/bench/soak.sh on its own (docs/performance.md).
  echo "Desktop window's memory over ${AHP_SOAK_SECONDS:=240} s of scripted use..." >&2
  AHP_SOAK_SECONDS=$AHP_SOAK_SECONDS AHP_SOAK_WARMUP=${AHP_SOAK_WARMUP:-60} \
    bash tests/bench/soak.sh "$build" "$out/soak.csv" | grep '^{' || echo "soak failed" >&2
fi
echo "Robustness card in Chromium (draws, and a slider while they run)..." >&2
AHP_PAGE="$PWD/$build/page/index.html" NODE_PATH="$PWD/node_modules" node tests/bench/robustness_bench.mjs
