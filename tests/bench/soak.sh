#!/usr/bin/env bash
# A long scripted session in the program's own window, in a private X session
# (x_session.sh), sampling the web process's memory (see soak.mjs).
# Usage: soak.sh <build dir> [csv out]; prints one JSON line at the end.
# AHP_SOAK_SECONDS (default 3600), AHP_SOAK_WARMUP (300), AHP_SOAK_EVERY (5),
# AHP_SOAK_PARTS (slider,undo,tour).
set -euo pipefail
build=$(realpath "${1:?usage: soak.sh <build dir> [csv out]}")
csv=$(realpath -m "${2:-$build/soak.csv}")
here=$(dirname "$(realpath "$0")")
NODE_PATH="$here/../../node_modules" exec bash "$here/x_session.sh" node "$here/soak.mjs" \
  "$build/tests/ahp-workbench-probe" "$csv"
