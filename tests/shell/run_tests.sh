#!/usr/bin/env bash
# The desktop program on a private X server without a window manager, in a
# private home and D-Bus session: the window, start failures, what keeps the
# page in place, the four host services, the chooser of several files for the
# group step, the web process's memory while steps change, closing (dialogs
# open, unsaved work), the page's storage and recovery after a crash.
# Start-up time is measured by `make bench`.
#
# Usage: run_tests.sh <ahp-workbench>
# From the environment (ctest sets them): AHP_PROBE, the tests' flavour of the
# program, which takes script for the page on standard input; AHP_X11_CLOSE,
# which closes a window as a window manager's close button does; AHP_DRAG, a
# window to drag a file from.
set -u

APP=$(realpath "${1:?usage: run_tests.sh <ahp-workbench>}")
PROBE=$(realpath "${AHP_PROBE:?}")
X11_CLOSE=$(realpath "${AHP_X11_CLOSE:?}")
DRAG=$(realpath "${AHP_DRAG:?}")
CAPTION="AHP - alat za visekriterijumsko odlucivanje"
APP_NAME="AHP Workbench"  # the title of the program's own boxes

# ---- a private session: home, X server, D-Bus --------------------------------

until_gone() { for _ in 1 2 3 4 5; do rm -rf "$1" 2>/dev/null && return; sleep 1; done; }

if [ -z "${AHP_SHELL_TEST_SESSION:-}" ]; then
  WORK=$(mktemp -d /tmp/ahp-shell-test.XXXXXX)
  export HOME=$WORK/home XDG_CONFIG_HOME=$WORK/home/.config XDG_DATA_HOME=$WORK/home/.local/share
  export XDG_CACHE_HOME=$WORK/home/.cache XDG_RUNTIME_DIR=$WORK/run
  mkdir -p "$HOME/Downloads" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  echo 'XDG_DOWNLOAD_DIR="$HOME/Downloads"' >"$XDG_CONFIG_HOME/user-dirs.dirs"
  unset WAYLAND_DISPLAY GTK_DEBUG
  export GDK_BACKEND=x11 LANG=C.UTF-8 NO_AT_BRIDGE=1 GTK_A11Y=none
  Xvfb -displayfd 3 -screen 0 2560x1700x24 -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
  XVFB=$!
  for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.05; done
  export DISPLAY=:$(cat "$WORK/display")
  # The session's services log to its standard error; the tests keep theirs.
  AHP_SHELL_TEST_SESSION=1 WORK=$WORK dbus-run-session -- bash "$0" "$@" \
    3>&2 4>&1 >"$WORK/session.log" 2>&1
  status=$?
  kill "$XVFB" 2>/dev/null
  wait "$XVFB" 2>/dev/null
  # The session's document portal may take a moment to unmount its folder.
  [ $status -eq 0 ] && until_gone "$WORK" || echo "# left for inspection: $WORK"
  exit $status
fi

exec 1>&4 2>&3 3>&- 4>&-
cd "$HOME" || exit 1
STARTED=()  # every process started here, ended by its id on the way out
MOUNTS=()   # every file system mounted here, unmounted on the way out
trap 'for p in "${STARTED[@]}"; do kill "$p" 2>/dev/null; done
      for m in "${MOUNTS[@]}"; do umount "$m" 2>/dev/null; done' EXIT

# ---- helpers -----------------------------------------------------------------

failures=0
ok() { echo "ok - $1"; }
bad() { echo "not ok - $1${2:+ ($2)}"; failures=$((failures + 1)); }
expect() {  # expect <name> <actual> <expected>
  if [ "$2" = "$3" ]; then ok "$1"; else bad "$1" "got '$2', expected '$3'"; fi
}
# until_true <seconds> <command...> | <seconds> '<shell text>': polls every 0.1 s;
# shell text is evaluated afresh each time, so it may hold $(...).
until_true() {
  local tries=$(($1 * 10))
  shift
  for _ in $(seq "$tries"); do
    if [ $# -eq 1 ]; then eval "$1" && return 0; else "$@" && return 0; fi
    sleep 0.1
  done
  return 1
}
windows_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null; }
count_windows() { windows_named "$1" | grep -c .; }
has_windows() { [ "$(count_windows "$1")" -ge "$2" ]; }
main_window_of() {  # xdotool's --pid does not narrow a --name search
  local w
  for w in $(windows_named "^$CAPTION\$"); do
    [ "$(xprop -id "$w" _NET_WM_PID | awk '{print $3}')" = "$1" ] && echo "$w" && return
  done
}
size_of() { xwininfo -id "$1" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}'; }
is_gone() { ! kill -0 "$1" 2>/dev/null; }
# The view's overlay scroll bar shows on pointer motion and fades out later;
# screenshots leave out its strip at the right edge.
shot() { import -window "$1" -crop 1150x820+0+0 +repage "$2"; }
shot_screen() { import -window root -crop 1150x820+0+0 +repage "$1"; }
differing_pixels() { compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1; }

start_app() {  # start_app <name>: the installed program, output in $WORK/<name>.*
  "$APP" >"$WORK/$1.out" 2>"$WORK/$1.err" &
  LAST=$!
  STARTED+=("$LAST")
}

# The tests' flavour: one line of script in, one answer line out ("= json").
# PROBE_NAME names its files; two copies at once run under two names, and
# the one whose PROBE_NAME, PROBE_PID and PROBE_FD are set is the one asked.
PROBE_NAME=probe
start_probe() {
  rm -f "$WORK/$PROBE_NAME.in"
  mkfifo "$WORK/$PROBE_NAME.in"
  "$PROBE" <"$WORK/$PROBE_NAME.in" >"$WORK/$PROBE_NAME.out" 2>"$WORK/$PROBE_NAME.err" &
  PROBE_PID=$!
  STARTED+=("$PROBE_PID")
  exec {PROBE_FD}>"$WORK/$PROBE_NAME.in"
  until_true 20 grep -q '^painted' "$WORK/$PROBE_NAME.out" &&
    # The page paints its first frame before the module has started.
    until_true 30 '[ "$(js "performance.getEntriesByName(\"ahp-started\").length")" = 1 ]'
}
answers() { grep -c '^[=!] ' "$WORK/$PROBE_NAME.out"; }
probe() {  # probe <script or command> [seconds]: prints the answer
  local before
  before=$(answers)
  echo "${1//$'\n'/ }" >&"$PROBE_FD"  # one line, one script
  until_true "${2:-10}" '[ "$(answers)" -gt "$before" ]' || return 1
  grep '^[=!] ' "$WORK/$PROBE_NAME.out" | tail -1 | cut -c3-
}
js() { probe "$1" "${2:-10}" | sed 's/^"\(.*\)"$/\1/'; }  # a string answer without quotes
# Centre of the visible button with this text, in window coordinates.
button_at() {
  js "scrollTo(0,0); (function(){const b=[...document.querySelectorAll('button')].find(
      (e)=>e.textContent==='$1'&&e.offsetParent); const r=b.getBoundingClientRect();
      return Math.round(r.x+r.width/2)+' '+Math.round(r.y+r.height/2)})()" | tr -d '\n'
}
click_button() {  # click_button <window> <text>
  local xy
  xy=$(button_at "$2")
  # shellcheck disable=SC2086
  xdotool mousemove --window "$1" $xy click 1
}
rest_pointer() { xdotool mousemove --window "$1" 600 790; sleep 0.3; }
# Without a window manager nobody gives the keyboard focus; keys go where it is.
keys() {  # keys <window> <key...>
  xdotool windowfocus --sync "$1"
  shift
  xdotool key "$@"
}
# The program's own windows beside the main one, as the probe sees them:
# dialog_part <title> texts|buttons prints that window's texts or button
# labels (joined by " | "); dialog_part <title> at <label> the centre of
# that button.
dialog_part() {
  probe dialogs | node -e '
    const [title, part, label] = process.argv.slice(1);
    const w = JSON.parse(require("fs").readFileSync(0, "utf8")).find((d) => d.title === title);
    if (!w) process.exit(1);
    if (part === "texts") console.log(w.texts.join(" | "));
    if (part === "buttons") console.log(w.buttons.map((b) => b.label).join(" | "));
    const b = w.buttons.find((b) => b.label === label);
    if (part === "at" && b) console.log(b.x, b.y);' "$@"
}
click_in_dialog() {  # click_in_dialog <title> <button label>
  local xy
  xy=$(dialog_part "$1" at "$2")
  # shellcheck disable=SC2086
  xdotool mousemove --window "$(windows_named "^$1\$" | head -1)" $xy click 1
}
# Centre of an element found by a selector, in window coordinates.
element_at() {
  js "(()=>{const r=document.querySelector('$1').getBoundingClientRect();
      return Math.round(r.x+20)+' '+Math.round(r.y+r.height/2)})()" | tr -d '\n'
}

# Twelve criteria by fifteen alternatives, loaded as a file the user picked.
load_large_model() {  # load_large_model <check's name>
  local model
  model=$(node --input-type=module -e "
    import { largeModel } from '$(dirname "$0")/../browser/models.mjs';
    process.stdout.write(JSON.stringify(JSON.stringify(largeModel(12, 15))));")
  js "(()=>{const files=new DataTransfer(); files.items.add(new File([$model], 'model.json'));
      const input=document.querySelector('#loadFile'); input.files=files.files;
      input.dispatchEvent(new Event('change', {bubbles: true})); return 1})()" >/dev/null
  until_true 10 '[ "$(js "document.querySelectorAll(\"#altList .row\").length")" = 15 ]' ||
    bad "$1: the model loaded"
}

# ---- start failures ----------------------------------------------------------

msg=$(env -u DISPLAY "$APP" 2>&1 >/dev/null)
rc=$?
expect "no display: exit status" "$rc" 101
expect "no display: message" "$msg" \
  "Greska pri pokretanju AHP aplikacije: no display: neither WAYLAND_DISPLAY nor DISPLAY is set"
msg=$(DISPLAY=:9987 "$APP" 2>&1 >/dev/null)
rc=$?
expect "unreachable display: exit status" "$rc" 101
expect "unreachable display: message" "$msg" \
  "Greska pri pokretanju AHP aplikacije: cannot open display :9987"

# A runtime that cannot start its web process: the helper hidden in a
# private mount namespace (needs the right to create one; skipped otherwise).
helper=$(strings "$APP" | grep -m1 '/webkitgtk-6.0$')/WebKitWebProcess
if unshare -m true 2>/dev/null && [ -x "$helper" ]; then
  unshare -m bash -c 'mount --bind /dev/null "$1" && exec "$2"' _ "$helper" "$APP" \
    >/dev/null 2>"$WORK/noruntime.err" &
  pid=$!
  STARTED+=("$pid")
  if until_true 15 has_windows '^Error$' 1; then
    ok "missing web view runtime: error box"
    "$X11_CLOSE" "$(windows_named '^Error$' | head -1)"
  else
    bad "missing web view runtime: error box"
  fi
  until_true 10 is_gone "$pid"
  wait "$pid"
  expect "missing web view runtime: exit status" "$?" 101
  grep -q '^Greska pri podesavanju AHP aplikacije: .*WebKitWebProcess' "$WORK/noruntime.err" &&
    ok "missing web view runtime: message" || bad "missing web view runtime: message"
else
  echo "ok - missing web view runtime # SKIP no private mount namespace"
fi

# ---- the window --------------------------------------------------------------

start_app first
first=$LAST
until_true 20 '[ -n "$(main_window_of "$first")" ]' || bad "first window shown"
W1=$(main_window_of "$first")
expect "caption" "$(xprop -id "$W1" _NET_WM_NAME)" "_NET_WM_NAME(UTF8_STRING) = \"$CAPTION\""
expect "client area at start" "$(size_of "$W1")" 1180x820
xprop -id "$W1" WM_NORMAL_HINTS | grep -q 'minimum size: 900 by 650' &&
  ok "minimum size announced" || bad "minimum size announced"
xdotool windowsize "$W1" 600 400
until_true 5 '[ "$(size_of "$W1")" = 900x650 ]'
expect "cannot shrink below the minimum" "$(size_of "$W1")" 900x650
xdotool windowsize "$W1" 1500 950
until_true 5 '[ "$(size_of "$W1")" = 1500x950 ]'
expect "grows freely" "$(size_of "$W1")" 1500x950
xdotool windowsize "$W1" 1180 820
icons=$(xprop -id "$W1" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | sort -u | tr '\n' ' ')
[[ $icons == *"Icon (16 x 16)"* ]] && ok "window icon ($icons)" || bad "window icon" "$icons"
state=$(xprop -id "$W1" _NET_WM_STATE _NET_WM_WINDOW_TYPE)
[[ $state != *MAXIMIZED* && $state != *FULLSCREEN* && $state != *ABOVE* && $state != *SKIP_TASKBAR* &&
  $state == *WINDOW_TYPE_NORMAL* ]] && ok "ordinary window" || bad "ordinary window" "$state"

# Logical pixels: at scale 2 the client area has twice the pixels each way
# (the screen is large enough; GTK fits a first size into the monitor).
GDK_SCALE=2 "$APP" >/dev/null 2>&1 &
scaled=$!
STARTED+=("$scaled")
until_true 20 '[ -n "$(main_window_of "$scaled")" ]'
expect "client area at scale 2" "$(size_of "$(main_window_of "$scaled")")" 2360x1640
"$X11_CLOSE" "$(main_window_of "$scaled")"
until_true 5 is_gone "$scaled"

start_app second
second=$LAST
until_true 20 '[ -n "$(main_window_of "$second")" ]'
expect "two starts, two windows" "$(count_windows "^$CAPTION\$")" 2
"$X11_CLOSE" "$(main_window_of "$second")"
until_true 5 is_gone "$second" && ok "closing ends the process" || bad "closing ends the process"
wait "$second"
expect "closed: exit status" "$?" 0
kill -0 "$first" 2>/dev/null && ok "the other copy runs on" || bad "the other copy runs on"
"$X11_CLOSE" "$W1"
until_true 5 is_gone "$first"
wait "$first"
grep -v -e '^$' -e 'WARNING' -e 'Gtk-Message' "$WORK/first.err" | head -5 >"$WORK/first.noise"
[ -s "$WORK/first.noise" ] && bad "quiet on stderr" "$(head -1 "$WORK/first.noise")" || ok "quiet on stderr"

# ---- the page stays the page -------------------------------------------------

start_probe || bad "page shown"
W=$(main_window_of "$PROBE_PID")
# Once shown, an idle page paints (next to) nothing: no scroll bar fading in
# and out for seconds after the start.
sleep 3
frames=$(probe frames)
[ "$frames" -le 10 ] && ok "idle after start ($frames frames in 3 s)" ||
  bad "idle after start" "$frames frames in 3 s"
expect "page runs (seven step buttons)" "$(js 'document.querySelectorAll("#nav button").length')" 7
expect "page title is its own" "$(js 'document.title')" "AHP – alat za višekriterijumsko odlučivanje"
expect "caption stays" "$(xprop -id "$W" WM_NAME)" "WM_NAME(STRING) = \"$CAPTION\""
expect "served from the private origin" "$(probe uri)" "ahp://app/index.html"
[[ $(js '(function(){try{eval("1");return "run"}catch(e){return "refused"}})()') == refused ]] &&
  ok "content policy in force" || bad "content policy in force"
# From here on the page's own doings must not trip the policy.
js '(()=>{window.__violations=[]; document.addEventListener("securitypolicyviolation",
    (e)=>__violations.push(e.violatedDirective+" "+e.blockedURI)); return 1})()' >/dev/null

rest_pointer "$W"
xdotool windowfocus --sync "$W"
sleep 0.5
shot "$W" "$WORK/zoom-before.png"
keys "$W" ctrl+plus ctrl+equal ctrl+KP_Add ctrl+minus ctrl+KP_Subtract ctrl+0
xdotool windowfocus --sync "$W" keydown ctrl click 4 click 4 click 4 click 5 click 5 keyup ctrl
sleep 0.8
shot "$W" "$WORK/zoom-after.png"
expect "zoom keys and Ctrl+wheel: page unchanged" \
  "$(differing_pixels "$WORK/zoom-before.png" "$WORK/zoom-after.png")" 0
expect "zoom keys and Ctrl+wheel: scale" \
  "$(probe zoom) $(js 'devicePixelRatio+" "+visualViewport.scale+" "+innerWidth')" "[1] 1 1 1180"

# The inspector keys are on in Debian's GTK; keys that do arrive are shown by
# the goal field receiving the "x" typed after them.
goal_at=$(element_at '#goal')
# shellcheck disable=SC2086
xdotool mousemove --window "$W" $goal_at click 1
windows_before=$(xdotool search --onlyvisible --name '' | grep -c .)
keys "$W" ctrl+shift+i ctrl+shift+d x
sleep 1
expect "inspector keys: no window" "$(xdotool search --onlyvisible --name '' | grep -c .)" "$windows_before"
expect "inspector keys: other keys still reach the page" "$(js 'goal.value')" x
# In a text field Ctrl+Z and Ctrl+Shift+Z are the field's own undo and redo.
keys "$W" ctrl+z
expect "Ctrl+Z in a text field: its typing undone" "$(js 'goal.value')" ""
keys "$W" ctrl+shift+z
expect "Ctrl+Shift+Z in a text field: redone" "$(js 'goal.value')" x

for target in "ahp://app/other.html" "file://$HOME/Downloads" "https://example.com/" \
  "data:text/html,x"; do
  probe "location.href='$target'; 1" >/dev/null
  sleep 0.7
  expect "navigation to $target refused" "$(probe uri) $(js 'goal.value')" "ahp://app/index.html x"
done
expect "no new window from the page" "$(js 'window.open("ahp://app/index.html")===null')" true

# Right-click on empty space: everything WebKit offers there (back, forward,
# stop, reload) is filtered out, so no menu. On selected text, Copy is left.
xdotool mousemove --window "$W" 600 790 click 1  # the goal field lets go of the focus
sleep 0.5
shot_screen "$WORK/menu-before.png"
xdotool click 3
sleep 0.8
shot_screen "$WORK/menu-blank.png"
expect "context menu on empty space: none" \
  "$(differing_pixels "$WORK/menu-before.png" "$WORK/menu-blank.png")" 0
keys "$W" Escape
js 'getSelection().selectAllChildren(document.querySelector("header h1")); 1' >/dev/null
sleep 0.3
shot_screen "$WORK/menu-selected-before.png"
h1_at=$(element_at 'header h1')
# shellcheck disable=SC2086
xdotool mousemove --window "$W" $h1_at click 3
sleep 0.8
shot_screen "$WORK/menu-selected.png"
[ "$(differing_pixels "$WORK/menu-selected-before.png" "$WORK/menu-selected.png")" != 0 ] &&
  ok "context menu on selected text: shown" || bad "context menu on selected text: shown"
keys "$W" Escape
sleep 0.3

# ---- host services -----------------------------------------------------------

# What the page hands to the download service, recorded for comparison.
js '(()=>{window.__saved=[]; const mk=URL.createObjectURL; URL.createObjectURL=function(b){
    b.text().then((t)=>__saved.push(t)); return mk.call(URL,b)};
    const click=HTMLAnchorElement.prototype.click; HTMLAnchorElement.prototype.click=function(){
    __saved.push(this.download); return click.call(this)};
    window.__failed=[]; addEventListener("ahp-download-failed", (e)=>__failed.push(e.detail.name));
    return 1})()' >/dev/null
click_button "$W" "Učitaj primer"
until_true 5 '[ "$(js "document.querySelector(\"section.on\").id")" = s3 ]'
click_button "$W" "1. Postavka"
until_true 5 '[ "$(js "document.querySelector(\"section.on\").id")" = s0 ]'
saved_file() { ls "$HOME/Downloads"; }

click_button "$W" "Sačuvaj model"
until_true 10 has_windows '^Sačuvaj model$' 1 && ok "save: dialog opens" || bad "save: dialog opens"
name=$(js '__saved[0]')
keys "$(windows_named '^Sačuvaj model$' | head -1)" Return
until_true 10 test -s "$HOME/Downloads/$name"
expect "save: file under the suggested name in Downloads" "$(saved_file)" "$name"
probe 'JSON.stringify(__saved[1])' | node -e 'process.stdout.write(JSON.parse(JSON.parse(
  require("fs").readFileSync(0, "utf8"))))' >"$WORK/expected.json"
cmp -s "$WORK/expected.json" "$HOME/Downloads/$name" && [ -s "$WORK/expected.json" ] &&
  ok "save: bytes unchanged" || bad "save: bytes unchanged"

click_button "$W" "Sačuvaj model"
until_true 10 has_windows '^Sačuvaj model$' 1
xdotool search --onlyvisible --name '' | sort >"$WORK/windows-before"
keys "$(windows_named '^Sačuvaj model$' | head -1)" Return
# GTK asks before replacing; its question is a window of its own.
new_windows() { xdotool search --onlyvisible --name '' | sort | comm -13 "$WORK/windows-before" -; }
until_true 5 '[ -n "$(new_windows)" ]' && ok "save again: asks before replacing" ||
  bad "save again: asks before replacing"
touch -d '2000-01-01' "$HOME/Downloads/$name"
keys "$(new_windows | head -1)" Return
until_true 10 test "$HOME/Downloads/$name" -nt "$WORK/expected.json"
expect "save again: replaced, one file" "$(saved_file)" "$name"
cmp -s "$WORK/expected.json" "$HOME/Downloads/$name" && ok "save again: same bytes" ||
  bad "save again: same bytes"

click_button "$W" "Sačuvaj model"
until_true 10 has_windows '^Sačuvaj model$' 1
"$X11_CLOSE" "$(windows_named '^Sačuvaj model$' | head -1)"
until_true 5 '[ "$(count_windows "^Sačuvaj model\$")" = 0 ]'
sleep 0.5
expect "save cancelled: nothing written" "$(saved_file)" "$name"
expect "save cancelled: the page is told (and was not before)" "$(js '__failed.join(" | ")')" "$name"
recent=$(cat "$XDG_DATA_HOME/recently-used.xbel" 2>/dev/null)
[[ $recent != *"$name"* ]] && ok "recent files: nothing recorded" || bad "recent files: nothing recorded"

# Saving over a good file that cannot be replaced: a model on a full disk,
# a results table (which the page will export) in a read-only folder. The
# old file stays byte for byte, nothing is left beside it, the user is told
# why and the page that the save did not happen. On small file systems of
# their own: needs the right to mount (skipped otherwise).
save_as() {  # save_as <dialog title> <path>: typed into the save dialog, replacing the file
  local D
  until_true 10 has_windows "^$1\$" 1 || return 1
  D=$(windows_named "^$1\$" | head -1)
  keys "$D" ctrl+a
  xdotool type --delay 30 "$2"
  xdotool search --onlyvisible --name '' | sort >"$WORK/windows-before"
  keys "$D" Return
  until_true 5 '[ -n "$(new_windows)" ]' && keys "$(new_windows | head -1)" Return
}
refused() {  # refused <case> <file> <its old bytes> <message> <folder's names> <page told>
  until_true 10 has_windows "^$APP_NAME\$" 1
  expect "$1: the user is told why" "$(dialog_part "$APP_NAME" texts)" "$4 | $2"
  import -window "$(windows_named "^$APP_NAME\$" | head -1)" "$WORK/refused-${2##*.}.png"
  cmp -s "$3" "$2" && ok "$1: the old file unchanged" || bad "$1: the old file unchanged"
  expect "$1: nothing left beside it" "$(ls -A "$(dirname "$2")" | paste -sd ' ')" "$5"
  expect "$1: the page is told" "$(js '__failed.join(" | ")')" "$6"
  keys "$(windows_named "^$APP_NAME\$" | head -1)" Return
  until_true 5 '[ "$(count_windows "^$APP_NAME\$")" = 0 ]'
}
mkdir -p "$WORK/full" "$WORK/ro"
if mount -t tmpfs -o size=64k tmpfs "$WORK/full" 2>/dev/null && MOUNTS+=("$WORK/full") &&
  mount -t tmpfs -o size=64k tmpfs "$WORK/ro" 2>/dev/null && MOUNTS+=("$WORK/ro"); then
  cp "$HOME/Downloads/$name" "$WORK/full/model.json"
  head -c 1M /dev/zero >"$WORK/full/filler" 2>/dev/null  # until the disk is full
  printf 'Kriterijum;Težina\nCena;0,5\n' | tee "$WORK/results.csv" >"$WORK/ro/rezultati.csv"
  mount -o remount,ro "$WORK/ro"
  js '__failed.length=0; 1' >/dev/null
  click_button "$W" "Sačuvaj model"
  save_as "Sačuvaj model" "$WORK/full/model.json"
  refused "full disk" "$WORK/full/model.json" "$HOME/Downloads/$name" \
    "Model nije sačuvan: na disku nema dovoljno prostora." "filler model.json" "$name"

  js '(()=>{__failed.length=0; const a=document.createElement("a"); a.download="rezultati.csv";
      a.href=URL.createObjectURL(new Blob(["x;y\n"], {type: "text/csv"})); a.click(); return 1})()' >/dev/null
  until_true 10 has_windows '^Sačuvaj rezultate$' 1 && ok "results table: a save dialog of its own" ||
    bad "results table: a save dialog of its own"
  [[ $(dialog_part "Sačuvaj rezultate" buttons) == *"CSV tabela (*.csv)"* ]] &&
    ok "results table: offered as CSV" || bad "results table: offered as CSV"
  save_as "Sačuvaj rezultate" "$WORK/ro/rezultati.csv"
  refused "read-only folder" "$WORK/ro/rezultati.csv" "$WORK/results.csv" \
    "Rezultati nisu sačuvani: fascikla je samo za čitanje." "rezultati.csv" "rezultati.csv"
else
  echo "ok - saves the file system refuses # SKIP no right to mount a file system"
fi

# Saving over a symbolic link writes through it: the file the link points to
# gets the new bytes, the link stays a link, nothing is left beside either.
mkdir -p "$HOME/stvarno" "$HOME/veze"
echo stari >"$HOME/stvarno/model.json"
ln -s ../stvarno/model.json "$HOME/veze/model.json"
js '__failed.length=0; 1' >/dev/null
click_button "$W" "Sačuvaj model"
save_as "Sačuvaj model" "$HOME/veze/model.json"
until_true 10 cmp -s "$WORK/expected.json" "$HOME/stvarno/model.json" &&
  ok "save over a link: the file it points to has the new bytes" ||
  bad "save over a link: the file it points to has the new bytes"
expect "save over a link: the link stays, nothing beside" \
  "$(readlink "$HOME/veze/model.json") / $(ls -A "$HOME/veze") / $(ls -A "$HOME/stvarno") / $(js '__failed.length')" \
  "../stvarno/model.json / model.json / model.json / 0"

sample_goal=$(js 'goal.value')
xdotool mousemove --window "$W" $goal_at click 1
keys "$W" ctrl+a
xdotool type "izmenjeno"
sleep 0.3
click_button "$W" "Učitaj model"
until_true 10 has_windows '^Učitaj model$' 1 && ok "open: dialog opens" || bad "open: dialog opens"
"$X11_CLOSE" "$(windows_named '^Učitaj model$' | head -1)"
sleep 0.8
expect "open cancelled: no change, no message" "$(js 'goal.value' 2)" izmenjeno

# xdotool types non-ASCII letters unreliably on Xvfb's keymap: the saved file
# is chosen under a plain ASCII name.
cp "$HOME/Downloads/$name" "$HOME/saved-model.json"
click_button "$W" "Učitaj model"
until_true 10 has_windows '^Učitaj model$' 1
D=$(windows_named '^Učitaj model$' | head -1)
keys "$D" ctrl+l
xdotool type --delay 30 "$HOME/saved-model.json"
keys "$D" Return
until_true 10 '[ "$(js goal.value)" = "$sample_goal" ]'
expect "open: the chosen file is loaded" "$(js 'goal.value')" "$sample_goal"

printf '{"goal": 1}' >"$HOME/broken.json"
js '(()=>{const shown=alert; window.alert=(t)=>{window.__alerted=t; shown.call(window, t)}; return 1})()' >/dev/null
click_button "$W" "Učitaj model"
until_true 10 has_windows '^Učitaj model$' 1
D=$(windows_named '^Učitaj model$' | head -1)
keys "$D" ctrl+l
xdotool type --delay 30 "$HOME/broken.json"
keys "$D" Return
sleep 1
# The message box is the program's own and modal: the page's script waits on it.
if probe '"waited"' 2 >/dev/null; then bad "message box: shown and waited on"; else ok "message box: shown and waited on"; fi
until_true 5 has_windows "^$APP_NAME\$" 1
M=$(windows_named "^$APP_NAME\$" | head -1)
import -window "$M" "$WORK/message.png"
shown="$(dialog_part "$APP_NAME" texts) / $(dialog_part "$APP_NAME" buttons)"
keys "$M" Return
until_true 5 grep -q '^= "waited"$' "$WORK/probe.out" && ok "message box: closed by its button" ||
  bad "message box: closed by its button"
expect "message box: the page's text, one button" "$shown" "$(js '__alerted') / U redu"
expect "message box: model kept" "$(js 'goal.value')" "$sample_goal"

# A model file dragged onto the window: nothing takes it, nothing loads, the
# page stays. A drop on the helper's own target first shows the drag works.
node -e 'const fs=require("fs"); const m=JSON.parse(fs.readFileSync(process.argv[1], "utf8"));
  m.goal="Prevučeni model"; fs.writeFileSync(process.argv[2], JSON.stringify(m, null, 2))' \
  "$HOME/Downloads/$name" "$HOME/dropped.json"
"$DRAG" "$HOME/dropped.json" >"$WORK/drag.out" 2>"$WORK/drag.err" &
STARTED+=("$!")
until_true 10 has_windows '^drag source$' 1
xdotool windowmove --sync "$(windows_named '^drag source$' | head -1)" 1200 100
drag_to() {  # drag_to <x> <y>: from the helper's "file" label, in screen coordinates
  xdotool mousemove 1290 160 mousedown 1 sleep 0.3 mousemove 1280 170 sleep 0.3 \
    mousemove "$(($1 + 30))" "$2" sleep 0.3 mousemove "$1" "$2" sleep 0.5 mouseup 1
  sleep 1
}
drag_to 1470 160
grep -q '^dropped file://.*/dropped.json' "$WORK/drag.out" && ok "drop: the drag itself works" ||
  bad "drop: the drag itself works"
drag_to 600 400
grep -q '^drag-cancel no-target' "$WORK/drag.out" && ok "drop on the window: not taken" ||
  bad "drop on the window: not taken" "$(tail -1 "$WORK/drag.out")"
expect "drop on the window: page and model stay" "$(probe uri) $(js goal.value)" \
  "ahp://app/index.html $sample_goal"

js '(()=>{for (const b of document.querySelectorAll("#nav button, #contribSwitch button")) b.click();
    document.querySelector("#nav button").click(); return 1})()' >/dev/null
expect "content policy: the page's own work passes" "$(js 'JSON.stringify(__violations)')" '[]'

click_button "$W" "Odštampaj"
until_true 15 has_windows '^Print$' 1 && ok "print: dialog opens" || bad "print: dialog opens"
import -window root "$WORK/print.png"
"$X11_CLOSE" "$(windows_named '^Print$' | head -1)"
until_true 5 '[ "$(count_windows "^Print\$")" = 0 ]'
expect "print cancelled: same step" "$(js 'document.querySelector("section.on").id')" s0

# Closing the window while the print dialog waits still ends the program.
click_button "$W" "Odštampaj"
until_true 15 has_windows '^Print$' 1
"$X11_CLOSE" "$W"
until_true 5 is_gone "$PROBE_PID" && ok "closing during printing ends the program" ||
  bad "closing during printing ends the program"
exec {PROBE_FD}>&-

# ---- the comparison slider in the desktop window -----------------------------

# WebKitGTK moves the range input itself: Left must favour the left-hand name,
# as in Chromium.
start_probe || bad "slider: page shown"
W=$(main_window_of "$PROBE_PID")
js '(()=>{document.querySelector("[data-act=demo]").click();
    document.querySelector("#nav button:nth-child(2)").click();
    document.querySelector("#critCmp input").focus(); return 1})()' >/dev/null
keys "$W" Left Left Left  # (Cena, Funkcionalnost) from Funkcionalnost 3 to Cena 2
sleep 0.5
expect "slider: Left favours the left-hand name" \
  "$(js '[...document.querySelectorAll("#critCmp input")][0].value+" "+
    document.querySelector("#critCmp .read").textContent+" "+document.querySelector("#critRes td.num").textContent')" \
  "-1 „Cena“ – blago važniji (2) 0,401"
"$X11_CLOSE" "$W"  # the judgement is unsaved work: the program asks
until_true 5 has_windows "^$APP_NAME\$" 1 && click_in_dialog "$APP_NAME" "Zatvori bez čuvanja"
until_true 5 is_gone "$PROBE_PID" || bad "slider: the window closes"
exec {PROBE_FD}>&-

# Tabbing through the sliders of twelve criteria (66 rows), wide and narrow:
# the window scrolls each focused slider's whole row into view, readout
# included, and never under the summary (the element at the slider's centre
# is the slider), as in Chromium.
start_probe || bad "tabbing: page shown"
W=$(main_window_of "$PROBE_PID")
load_large_model "tabbing"
js 'document.querySelector("#nav button:nth-child(2)").click(); 1' >/dev/null
for size in "1150 820" "800 700"; do
  # shellcheck disable=SC2086
  xdotool windowsize --sync "$W" $size
  sleep 0.5
  js 'scrollTo(0, 0); document.querySelector("#critCmp .cmp input").focus(); 1' >/dev/null
  hidden=""
  for tab in $(seq 20); do
    seen=$(js '(()=>{const el=document.activeElement, r=el.getBoundingClientRect();
      const read=el.closest(".cmp").querySelector(".read").getBoundingClientRect();
      const at=document.elementFromPoint(read.left+read.width/2, read.top+read.height/2);
      return [document.elementFromPoint(r.left+r.width/2, r.top+r.height/2)===el,
        read.top>=0 && read.bottom<=innerHeight && !!at && el.closest(".cmp").contains(at)].join(" ")})()')
    [ "$seen" = "true true" ] || hidden+="$tab "
    keys "$W" Tab
    sleep 0.2
  done
  expect "tabbing at ${size% *} px: each focused slider's row in view, clear of the summary" "$hidden" ""
done
kill "$PROBE_PID"
wait "$PROBE_PID" 2>/dev/null
exec {PROBE_FD}>&-

# The web process's memory while steps change: a style of the whole page
# that followed the step shown made WebKit keep some 0.4 MB at every change
# between a comparison step and the contribution step: +200 MB over these
# 600 changes then, 0-55 MB now (what the collector has not taken back yet).
# 600 changes after 100 to warm up; the proportional set, the least of ten
# samples, before and after.
web_process_of() {  # the WebKitWebProcess below a program (under its sandbox launcher)
  local p q
  for p in $(pgrep -x WebKitWebProces); do
    q=$p
    while [ "$q" -gt 1 ]; do
      q=$(awk '{print $4}' "/proc/$q/stat" 2>/dev/null) || break
      [ "$q" = "$1" ] && { echo "$p"; return; }
    done
  done
}
pss_mb() {  # the least of ten samples over 2.5 s: a collection moves it by tens of MB
  for _ in $(seq 10); do awk '/^Pss:/{print int($2/1024)}' "/proc/$1/smaps_rollup"; sleep 0.25; done | sort -n | head -1
}
start_probe || bad "memory: page shown"
load_large_model "memory"
WEB=$(web_process_of "$PROBE_PID")
tour='(async (n) => { const nav = [...document.querySelectorAll("#nav button")];
  for (let i = 0; i < n; i++) { nav[i % 2 ? 1 : 5].click();
    await new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0))); } return n; })'
probe "await $tour(100)" 120 >/dev/null
before=$(pss_mb "$WEB")
probe "await $tour(600)" 300 >/dev/null
after=$(pss_mb "$WEB")
echo "# memory: $before MB, $after MB after 600 step changes"
[ -n "$WEB" ] && [ $((after - before)) -lt 100 ] && ok "memory: 600 step changes keep the web process within 100 MB" ||
  bad "memory: 600 step changes keep the web process within 100 MB" "$before MB, then $after MB"
kill "$PROBE_PID"
wait "$PROBE_PID" 2>/dev/null
exec {PROBE_FD}>&-

# ---- the report -------------------------------------------------------------

# "Odštampaj izveštaj" opens the print dialog; cancelled, the page is as it
# was: step, scroll position, focus, and no report left in it.
start_probe || bad "report: page shown"
W=$(main_window_of "$PROBE_PID")
click_button "$W" "Učitaj primer"
until_true 5 '[ "$(js "document.querySelector(\"section.on\").id")" = s3 ]'
js 'scrollTo(0, 120); 1' >/dev/null
# shellcheck disable=SC2086
xdotool mousemove --window "$W" $(element_at '[data-act=report]') click 1
until_true 15 has_windows '^Print$' 1 && ok "report: print dialog opens" || bad "report: print dialog opens"
"$X11_CLOSE" "$(windows_named '^Print$' | head -1)"
until_true 5 '[ "$(count_windows "^Print\$")" = 0 ]'
expect "report: the page as before" \
  "$(js '[document.querySelector("section.on").id, scrollY, document.activeElement.textContent,
    document.querySelectorAll(".report").length].join(" ")')" "s3 120 Odštampaj izveštaj 0"
# "Izvezi rezultate (CSV)": the results table's own save dialog, then the file
# byte for byte as the page wrote it (the sample's, checked in).
click_button "$W" "Izvezi rezultate (CSV)"
until_true 10 has_windows '^Sačuvaj rezultate$' 1 && ok "export: save dialog" || bad "export: save dialog"
keys "$(windows_named '^Sačuvaj rezultate$' | head -1)" Return
csv="$HOME/Downloads/Izbor ERP rešenja za srednje preduzeće.csv"
until_true 10 test -s "$csv"
# The file the tests know, then the robustness draws once they are done.
golden="$(dirname "$0")/../files/results.csv"
head -c "$(stat -c %s "$golden")" "$csv" | cmp -s - "$golden" &&
  { [ "$(stat -c %s "$csv")" = "$(stat -c %s "$golden")" ] ||
    tail -c +"$(($(stat -c %s "$golden") + 1))" "$csv" | head -2 | grep -q '^"Pouzdanost rangiranja"'; } &&
  ok "export: the results file" || bad "export: the results file"
"$X11_CLOSE" "$W"
until_true 5 is_gone "$PROBE_PID"
exec {PROBE_FD}>&-

# Printed as the page prints it (to a PDF file here, where a user picks a
# printer): twelve criteria by fifteen alternatives. Page 1 holds the whole
# summary, the ranking of all fifteen with the winner's margin; the details
# follow from page 2 on, and no page is a heading alone.
start_probe || bad "printed report: page shown"
load_large_model "printed report"
js 'document.querySelector("#nav button:nth-child(4)").click(); 1' >/dev/null
probe "print-to $WORK/report.pdf" >/dev/null
js 'document.querySelector("[data-act=report]").click(); 1' >/dev/null
until_true 60 grep -q '^print' "$WORK/$PROBE_NAME.out"
expect "printed report: written" "$(grep '^print' "$WORK/$PROBE_NAME.out")" printed
pdftotext -layout "$WORK/report.pdf" "$WORK/report.txt"
pages=$(pdfinfo "$WORK/report.pdf" | awk '/^Pages:/{print $2}')
[ "${pages:-0}" -ge 10 ] && [ "$pages" -le 18 ] && ok "printed report: $pages pages" ||
  bad "printed report: pages" "$pages"
page_words() { awk -v n="$1" 'BEGIN{RS="\f"} NR==n' "$WORK/report.txt" | tr -s ' \n' ' '; }
first=$(page_words 1)
missing=""
for part in "Sažetak odluke" "Rangiranje alternativa" "Doslednost poređenja" "Nepotpuna poređenja" "Osetljivost" \
  "Najbolje rangirana alternativa: Zeta računovodstvo i magacin, ispred alternative Gama ERP Standard za 0,002." \
  "Kapa Informacioni sistemi Niš" "Pouzdanost i stabilnost dobavljača 0,086 pređe 0,16"; do
  [[ $first == *"$part"* ]] || missing+="[$part] "
done
[[ $first == *"Težine kriterijuma"* ]] && missing+="[the details begin on page 1] "
expect "printed report: page 1 holds the summary" "$missing" ""
[[ $(page_words 2 | sed 's/^ //') == "Kriterijumi "* ]] && ok "printed report: the details from page 2" ||
  bad "printed report: the details from page 2" "$(page_words 2 | cut -c1-80)"
short=""
for n in $(seq "$pages"); do [ "$(page_words "$n" | wc -w)" -gt 12 ] || short+="$n "; done
expect "printed report: no page a heading alone" "$short" ""
expect "printed report: the page as before" \
  "$(js '[document.querySelector("section.on").id, document.querySelectorAll(".report").length].join(" ")')" "s3 0"
kill "$PROBE_PID"
wait "$PROBE_PID" 2>/dev/null
exec {PROBE_FD}>&-

# ---- closing -----------------------------------------------------------------

# Any dialog open, the window closed as the desktop does: the dialog goes
# with it and the program ends. (A modal dialog holds GTK's input, which
# would otherwise swallow the close.)
for opener in "Učitaj model" "Sačuvaj model" "alert('Poruka.')"; do
  start_probe
  W=$(main_window_of "$PROBE_PID")
  if [[ $opener == alert* ]]; then
    title=$APP_NAME
    echo "$opener" >&"$PROBE_FD"  # no answer while the box is up
  else
    title=$opener
    click_button "$W" "$opener"
  fi
  until_true 10 has_windows "^$title\$" 1
  "$X11_CLOSE" "$W"
  until_true 5 is_gone "$PROBE_PID" && ok "closing with \"$title\" open ends the program" ||
    bad "closing with \"$title\" open ends the program"
  exec {PROBE_FD}>&-
done

# Unsaved work: what the page does then is to cancel its beforeunload event.
UNSAVED='addEventListener("beforeunload", (e) => { e.preventDefault(); e.returnValue = ""; }); 1'
asks() { until_true 5 has_windows "^$APP_NAME\$" 1; }
start_probe
W=$(main_window_of "$PROBE_PID")
js "$UNSAVED" >/dev/null
"$X11_CLOSE" "$W"
asks && ok "unsaved work: closing asks" || bad "unsaved work: closing asks"
expect "unsaved work: the question" \
  "$(dialog_part "$APP_NAME" texts) / $(dialog_part "$APP_NAME" buttons)" \
  "Model ima nesačuvane izmene. | Ako zatvorite bez čuvanja, izmene će biti izgubljene. / Zatvori bez čuvanja | Otkaži | Sačuvaj"
import -window "$(windows_named "^$APP_NAME\$" | head -1)" "$WORK/question.png"
click_in_dialog "$APP_NAME" "Otkaži"
sleep 1
expect "unsaved work, Otkaži: the window stays" \
  "$(kill -0 "$PROBE_PID" && echo running) $(count_windows "^$APP_NAME\$")" "running 0"
keys "$W" ctrl+q
asks && ok "unsaved work: Ctrl+Q asks too" || bad "unsaved work: Ctrl+Q asks too"
click_in_dialog "$APP_NAME" "Sačuvaj"
until_true 10 has_windows '^Sačuvaj model$' 1 && ok "unsaved work, Sačuvaj: the save dialog" ||
  bad "unsaved work, Sačuvaj: the save dialog"
"$X11_CLOSE" "$(windows_named '^Sačuvaj model$' | head -1)"
sleep 1
expect "unsaved work, save cancelled: the window stays" "$(kill -0 "$PROBE_PID" && echo running)" running
"$X11_CLOSE" "$W"
asks
click_in_dialog "$APP_NAME" "Sačuvaj"
until_true 10 has_windows '^Sačuvaj model$' 1
keys "$(windows_named '^Sačuvaj model$' | head -1)" Return  # the page's name, in Downloads
until_true 10 is_gone "$PROBE_PID" && ok "unsaved work, saved: the program ends" ||
  bad "unsaved work, saved: the program ends"
[ -s "$HOME/Downloads/ahp-model.json" ] && ok "unsaved work, saved: the file is there" ||
  bad "unsaved work, saved: the file is there"
exec {PROBE_FD}>&-

start_probe
js "$UNSAVED" >/dev/null
"$X11_CLOSE" "$(main_window_of "$PROBE_PID")"
asks
click_in_dialog "$APP_NAME" "Zatvori bez čuvanja"
until_true 5 is_gone "$PROBE_PID" && ok "unsaved work, Zatvori bez čuvanja: the program ends" ||
  bad "unsaved work, Zatvori bez čuvanja: the program ends"
exec {PROBE_FD}>&-

# A hung page can neither save nor ask: the window closes all the same.
start_probe
js "$UNSAVED" >/dev/null
echo 'setTimeout(() => { for (;;) {} }, 0); 1' >&"$PROBE_FD"
sleep 0.5
"$X11_CLOSE" "$(main_window_of "$PROBE_PID")"
until_true 15 is_gone "$PROBE_PID" && ok "a hung page: the program ends" ||
  bad "a hung page: the program ends"
exec {PROBE_FD}>&-

# ---- page storage ------------------------------------------------------------

# The page's localStorage (its recovery copy of the model) outlives the
# process, even a killed one, in a folder of the program's own.
STORE=$XDG_DATA_HOME/ahp-workbench
start_probe
js 'localStorage.setItem("ahp-recovery-test", "model ž"); 1' >/dev/null
# WebKit commits the change to its database a moment later; killed before
# that, the change is lost as it would be in any browser.
until_true 10 grep -rqa ahp-recovery-test "$STORE" || bad "page storage: written to disk"
{
  kill -9 "$PROBE_PID"
  wait "$PROBE_PID"
} 2>/dev/null  # without bash's report of the kill
exec {PROBE_FD}>&-
start_probe
expect "page storage: kept after the process was killed" \
  "$(js 'localStorage.getItem("ahp-recovery-test")')" "model ž"
expect "page storage: the folder is the user's alone" "$(stat -c %a "$STORE")" 700
# Anything more would be a WebKit feature left on (tracking prevention,
# icons) or a cache kept among the data.
expect "page storage: nothing else kept" "$(ls -A "$STORE" | paste -sd ' ')" "kopije mediakeys storage"
kill "$PROBE_PID"
wait "$PROBE_PID" 2>/dev/null
exec {PROBE_FD}>&-

# ---- recovery after a crash --------------------------------------------------

# Killed mid-work, the program offers the work back at the next start. WebKit
# takes the page down with the window's process, pagehide and all: the page
# tells that from a close, which asks first. The copy as WebKit keeps it on
# disk: the localStorage database, values in UTF-16.
copy_on_disk() {
  python3 - "$STORE" "$1" <<'PY'
import pathlib, sqlite3, sys
for f in pathlib.Path(sys.argv[1]).rglob("localstorage.sqlite3"):
    db = sqlite3.connect(f"file:{f}?mode=ro", uri=True)
    for k, v in db.execute("select key, value from ItemTable"):
        if k.startswith("ahp-workbench/copy/") and sys.argv[2] in bytes(v).decode("utf-16-le"):
            sys.exit(0)
sys.exit(1)
PY
}
offered() { [ "$(js 'document.querySelectorAll("#recover .card").length')" = 1 ]; }
start_probe
sleep 1  # typing right away can beat the page's focus
W=$(main_window_of "$PROBE_PID")
# shellcheck disable=SC2086
xdotool mousemove --window "$W" $(element_at '#goal') click 1
keys "$W" ctrl+a
xdotool type --delay 20 "Izbor posle pada"
keys "$W" Tab
until_true 15 copy_on_disk "Izbor posle pada" || bad "recovery: the copy written to disk"
{
  kill -9 "$PROBE_PID"
  wait "$PROBE_PID"
} 2>/dev/null
exec {PROBE_FD}>&-
start_probe
W=$(main_window_of "$PROBE_PID")
# The copy's heartbeat is fresh at first: the page looks again a little later.
until_true 20 offered && ok "recovery: the killed program's work offered" ||
  bad "recovery: the killed program's work offered" "$(js 'JSON.stringify(Object.keys(localStorage))')"
click_button "$W" "Vrati"
until_true 5 '[ "$(js "document.querySelector(\"#goal\").value")" = "Izbor posle pada" ]'
expect "recovery: \"Vrati\" restores the work" "$(js 'document.querySelector("#goal").value')" \
  "Izbor posle pada"
# Closed without saving, as the user answered: nothing is offered again.
"$X11_CLOSE" "$W"
until_true 5 has_windows "^$APP_NAME\$" 1 && click_in_dialog "$APP_NAME" "Zatvori bez čuvanja"
until_true 5 is_gone "$PROBE_PID" || bad "recovery: the window closes"
exec {PROBE_FD}>&-
start_probe
sleep 7  # past the time a copy's page counts as running
offered && bad "recovery: nothing offered after a close without saving" ||
  ok "recovery: nothing offered after a close without saving"
kill "$PROBE_PID"
wait "$PROBE_PID" 2>/dev/null
exec {PROBE_FD}>&-

# A close cancelled leaves the copy where it was: the page asked, the user
# chose "Otkaži" and worked on; killed after that, the program offers the
# work back at the next start.
start_probe
sleep 1
W=$(main_window_of "$PROBE_PID")
# shellcheck disable=SC2086
xdotool mousemove --window "$W" $(element_at '#goal') click 1
keys "$W" ctrl+a
xdotool type --delay 20 "Posle otkazanog zatvaranja"
keys "$W" Tab
until_true 15 copy_on_disk "Posle otkazanog zatvaranja" || bad "cancelled close: the copy written to disk"
keys "$W" ctrl+q
until_true 5 has_windows "^$APP_NAME\$" 1 && click_in_dialog "$APP_NAME" "Otkaži"
sleep 3  # the page runs on; its copy is kept on disk as before
copy_on_disk "Posle otkazanog zatvaranja" && ok "cancelled close: the copy stays on disk" ||
  bad "cancelled close: the copy stays on disk"
{
  kill -9 "$PROBE_PID"
  wait "$PROBE_PID"
} 2>/dev/null
exec {PROBE_FD}>&-
start_probe
W=$(main_window_of "$PROBE_PID")
offers_mine() { offered && [[ $(js 'document.querySelector("#recover").textContent') == *"Posle otkazanog zatvaranja"* ]]; }
until_true 20 offers_mine && ok "cancelled close, then killed: the work offered" ||
  bad "cancelled close, then killed: the work offered" "$(js 'document.querySelector("#recover").textContent')"
click_button "$W" "Odbaci"
until_true 5 '! offered' || bad "cancelled close: the copy discarded"
kill "$PROBE_PID"
wait "$PROBE_PID" 2>/dev/null
exec {PROBE_FD}>&-

# ---- copies at once ---------------------------------------------------------

# Each running copy keeps its work in a storage of its own. Three copies with
# unsaved work: the third killed, then the first, the second closed without
# saving. The next two starts offer the killed copies' work, one each; a third
# copy started beside them is offered nothing, nor are later starts once all
# of that was restored and discarded.
declare -A COPY_PID COPY_FD
start_copy() {  # start_copy <name>: a copy of the tests' flavour, the one asked from now on
  PROBE_NAME=$1
  start_probe
  COPY_PID[$1]=$PROBE_PID COPY_FD[$1]=$PROBE_FD
}
ask() { PROBE_NAME=$1 PROBE_PID=${COPY_PID[$1]} PROBE_FD=${COPY_FD[$1]}; }
kill_copy() {
  ask "$1"
  {
    kill -9 "$PROBE_PID"
    wait "$PROBE_PID"
  } 2>/dev/null
  exec {PROBE_FD}>&-
}
close_copy() {  # close_copy <name> [answer]: closes its window, answering the question if asked
  ask "$1"
  "$X11_CLOSE" "$(main_window_of "$PROBE_PID")"
  [ -n "${2:-}" ] && until_true 5 has_windows "^$APP_NAME\$" 1 && click_in_dialog "$APP_NAME" "$2"
  # The page is told first (a discarded copy goes), then the window closes.
  until_true 15 is_gone "$PROBE_PID" || bad "copies: the window of $1 closes"
  exec {PROBE_FD}>&-
}
type_goal() {  # type_goal <text>: into the goal of the copy asked, again if the page was not ready
  local w
  w=$(main_window_of "$PROBE_PID")
  for _ in 1 2 3; do
    # shellcheck disable=SC2086
    xdotool mousemove --window "$w" $(element_at '#goal') click 1
    keys "$w" ctrl+a
    xdotool type --delay 20 "$1"
    keys "$w" Tab
    [ "$(js 'document.querySelector("#goal").value')" = "$1" ] && return
    sleep 1
  done
}
offered_text() { offered && js 'document.querySelector("#recover").textContent'; }
for name in a b c; do
  start_copy "$name"
  type_goal "Kopija ${name^^}"
done
written=0
for name in A B C; do until_true 15 copy_on_disk "Kopija $name" && written=$((written + 1)); done
expect "copies: each copy's work written" "$written" 3
kill_copy c
sleep 1
kill_copy a
close_copy b "Zatvori bez čuvanja"
found=()
for name in d e; do
  start_copy "$name"
  until_true 20 offered || bad "copies: a killed copy's work offered at start $name"
  found+=("$(offered_text | grep -o 'Kopija [A-C]')")
  click_button "$(main_window_of "$PROBE_PID")" "Vrati"
done
expect "copies: each killed copy's work offered once" "$(printf '%s\n' "${found[@]}" | sort | paste -sd ' ')" \
  "Kopija A Kopija C"
start_copy f
sleep 7  # past the time a copy's page counts as running
offered && bad "copies: a closed copy's discarded work stays discarded" ||
  ok "copies: a closed copy's discarded work stays discarded"
close_copy d "Zatvori bez čuvanja"
close_copy e "Zatvori bez čuvanja"
close_copy f
for name in g h; do start_copy "$name"; done
sleep 7
others=0
for name in g h; do
  ask "$name"
  offered && others=$((others + 1))
done
expect "copies: nothing offered after the restored work was discarded" "$others" 0
close_copy g
close_copy h
PROBE_NAME=probe

# A storage that cannot take the recovery copy (a model too large for it;
# here the storage is filled first) leaves the work unprotected: the window
# says so while it is.
start_probe
js 'let i = 0; for (let size = 1 << 18; size >= 1; size >>= 1) {
      try { for (;;) localStorage.setItem("other/" + i++, "x".repeat(size)); } catch (e) {} } 1' 60 >/dev/null
type_goal "Bez rezervne kopije"
until_true 10 '[ -n "$(js "document.querySelector(\"#unkept\").textContent")" ]'
[[ $(js 'document.querySelector("#unkept").textContent') == "Rezervna kopija ovog modela ne može da se čuva"* ]] &&
  ok "a copy the storage cannot take: said" ||
  bad "a copy the storage cannot take: said" "$(js 'document.querySelector("#unkept").textContent')"
js 'for (const k of Object.keys(localStorage)) if (k.startsWith("other/")) localStorage.removeItem(k); 1' 60 >/dev/null
kill "$PROBE_PID"
wait "$PROBE_PID" 2>/dev/null
exec {PROBE_FD}>&-

# ---- the group step in the desktop window ------------------------------------

# "Dodaj članove" asks for several files: the chooser selects several, and
# each chosen file becomes a member (three members' files of the sample).
start_probe || bad "group: page shown"
W=$(main_window_of "$PROBE_PID")
mkdir -p "$HOME/grupa"
node --input-type=module -e "
  import { groupMembers } from '$(dirname "$0")/../browser/models.mjs';
  import fs from 'node:fs';
  for (const [n, t] of Object.entries(groupMembers())) fs.writeFileSync('$HOME/grupa/' + n, t);"
click_button "$W" "Učitaj primer"
until_true 5 '[ "$(js "document.querySelector(\"section.on\").id")" = s3 ]'
click_button "$W" "7. Grupa"
click_button "$W" "Dodaj članove"
until_true 10 has_windows '^Učitaj modele$' 1 && ok "group: a chooser of several models" ||
  bad "group: a chooser of several models"
D=$(windows_named '^Učitaj modele$' | head -1)
keys "$D" ctrl+l
xdotool type --delay 30 "$HOME/grupa/"
keys "$D" Return  # into the folder, the list focused
until_true 10 '[[ "$(dialog_part "Učitaj modele" texts)" == *"| grupa |"* ]]'
sleep 1.5  # the folder's files listed
keys "$D" ctrl+a
sleep 0.5
click_in_dialog "Učitaj modele" "Učitaj"
until_true 20 '[ "$(js "document.querySelectorAll(\"#memberList .row\").length")" = 3 ]'
expect "group: the three chosen files are the members" \
  "$(js '[...document.querySelectorAll("#memberList input[data-act=memberName]")].map((e)=>e.value).join(" ")')" \
  "ana boban ceca"
# A weight is typed with a decimal comma or a point alike, as in a browser; a
# weight refused keeps "Sastavi grupne procene" disabled until it is put right.
type_weight() {  # type_weight <row> <text>: what the field, its mark and the button show then
  # shellcheck disable=SC2086
  xdotool mousemove --window "$W" $(element_at "#memberList .row:nth-child($1) input[data-act=memberWeight]") click 1
  keys "$W" ctrl+a
  xdotool type --delay 30 "$2"
  keys "$W" Tab
  sleep 0.5
  js "(()=>{const f=document.querySelector('#memberList .row:nth-child($1) input[data-act=memberWeight]');
      return [f.value, f.getAttribute('aria-invalid'),
              document.querySelector('[data-act=buildGroup]').disabled].join(' ')})()"
}
expect "group: a weight with a decimal comma" "$(type_weight 2 '0,5')" "0,5  false"
expect "group: a weight with a decimal point" "$(type_weight 2 '0.5')" "0,5  false"
expect "group: a weight refused" "$(type_weight 2 '0')" "0 true true"
expect "group: the weight put right" "$(type_weight 2 '1')" "1  false"
rest_pointer "$W"
shot "$W" "$WORK/group.png"
# The group's value of (Cena, Funkcionalnost) is (1/3 · 3 · 1/5)^(1/3).
click_button "$W" "Sastavi grupne procene"
# The page says what it built, in the program's own box, and shows step 2.
until_true 10 has_windows "^$APP_NAME\$" 1
[[ $(dialog_part "$APP_NAME" texts) == "Grupne procene su sastavljene od procena 3 člana (ana, boban, ceca): "* ]] &&
  ok "group: what was built is said" || bad "group: what was built is said" "$(dialog_part "$APP_NAME" texts)"
click_in_dialog "$APP_NAME" "U redu"
expect "group: the criteria step shown" "$(js 'document.querySelector("section.on").id')" s1
[[ $(js 'document.querySelector("#critCmp .read").textContent') == "„Funkcionalnost“ – važniji (1,71)" ]] &&
  ok "group: the group's judgements built" ||
  bad "group: the group's judgements built" "$(js 'document.querySelector("#critCmp .read").textContent')"
"$X11_CLOSE" "$W"  # the group's judgements are unsaved work: the program asks
until_true 5 has_windows "^$APP_NAME\$" 1 && click_in_dialog "$APP_NAME" "Zatvori bez čuvanja"
until_true 5 is_gone "$PROBE_PID" || bad "group: the window closes"
exec {PROBE_FD}>&-

echo "# $failures failed"
[ "$failures" -eq 0 ]
