#!/usr/bin/env bash
# The Debian package: built with CPack, it holds the program, the desktop entry
# and the icons, its desktop entry validates, and the packaged program starts
# and shows its window.
# Usage: package_test.sh <build dir>
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >/dev/null)
deb=$(ls "$work"/out/ahp-workbench_1.0.0_*.deb)
fail() { echo "FAIL: $*"; exit 1; }

info=$(dpkg-deb --info "$deb")
grep -q '^ Version: 1.0.0$' <<<"$info" || fail "version"
for dep in libwebkitgtk-6.0-4 libgtk-4-1 fonts-crosextra-carlito; do
  grep -q "^ Depends:.*$dep" <<<"$info" || fail "depends on $dep"
done
contents=$(dpkg-deb --contents "$deb")
for path in ./usr/bin/ahp-workbench ./usr/share/applications/rs.ahp.Workbench.desktop \
            ./usr/share/icons/hicolor/scalable/apps/ahp-workbench.svg; do
  grep -q " $path\$" <<<"$contents" || fail "contents: $path"
done
for size in 16 32 48 64 128 256; do
  grep -q " ./usr/share/icons/hicolor/${size}x${size}/apps/ahp-workbench.png\$" <<<"$contents" ||
    fail "contents: ${size}px icon"
done

dpkg-deb -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/rs.ahp.Workbench.desktop" || fail "desktop entry"

# The packaged program on its own: starts and shows the main window.
mkdir -p "$work/home"
HOME="$work/home" XDG_RUNTIME_DIR="$work/home" xvfb-run -a -s "-screen 0 1400x1000x24" \
  dbus-run-session -- bash -c '
    "$1" & pid=$!
    for _ in $(seq 100); do
      xdotool search --name "^AHP - alat za visekriterijumsko odlucivanje$" >/dev/null 2>&1 && break
      sleep 0.1
    done
    found=$(xdotool search --name "^AHP - alat za visekriterijumsko odlucivanje$" 2>/dev/null | wc -l)
    kill $pid; wait $pid 2>/dev/null || true
    [ "$found" -ge 1 ]' _ "$work/root/usr/bin/ahp-workbench" 2>/dev/null || fail "packaged program shows no window"
echo "package: 1 passed, 0 failed"
