#!/usr/bin/env bash
# Runs a command on a private X server in a private home and D-Bus session
# (as the shell tests run the program), so a bench never touches the user's
# own settings, storage or screen. Usage: x_session.sh <command> [args...]
set -euo pipefail
WORK=$(mktemp -d /tmp/ahp-x-session.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
export HOME=$WORK/home XDG_CONFIG_HOME=$WORK/home/.config XDG_DATA_HOME=$WORK/home/.local/share
export XDG_CACHE_HOME=$WORK/home/.cache XDG_RUNTIME_DIR=$WORK/run
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY
export GDK_BACKEND=x11 LANG=C.UTF-8 NO_AT_BRIDGE=1 GTK_A11Y=none
Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp 3>"$WORK/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.05; done
export DISPLAY=:$(cat "$WORK/display")
status=0
dbus-run-session -- "$@" 2>/dev/null || status=$?
kill "$xvfb" 2>/dev/null
wait "$xvfb" 2>/dev/null || true
exit $status
