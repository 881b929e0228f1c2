#!/usr/bin/env bash
# Builds the load-path fuzzer with libFuzzer, AddressSanitizer and UBSan
# (clang 14) and runs it for a bounded time on the team's own seed files.
# Fails on any finding. Usage: scripts/fuzz.sh [seconds] [build dir]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
out=${2:-build/fuzz}
mkdir -p "$out/corpus"
clang++-14 -std=c++20 -O1 -g -fno-exceptions -ffp-contract=off -I. \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
  tests/fuzz/load_fuzz.cpp engine/*.cpp files/*.cpp -o "$out/load_fuzz"
cp tests/fuzz/corpus/* tests/files/*.json "$out/corpus/" 2>/dev/null || true
"$out/load_fuzz" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$out/" "$out/corpus"
