#!/usr/bin/env bash
# The desktop program's part of `make bench`, in a private X session
# (x_session.sh): start-up against a bare web view, and slider events in the
# program's own window.
# Usage: desktop_bench.sh <build dir>; prints JSON lines.
set -euo pipefail
build=$(realpath "${1:?usage: desktop_bench.sh <build dir>}")
here=$(dirname "$(realpath "$0")")
NODE_PATH="$here/../../node_modules" exec bash "$here/x_session.sh" node "$here/desktop_bench.mjs" \
  "$build/tests/ahp-workbench-probe" "$build/tests/bare_webview" "$build/page/index.html"
