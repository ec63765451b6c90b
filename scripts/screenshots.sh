#!/usr/bin/env bash
# Screenshots of the desktop program under Xvfb for the README: the main window, an x-y page
# window, a polar page window and the modify dialog, written to docs/.
#   scripts/screenshots.sh        (after scripts/build.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
binary=$PWD/build/bin/curvista
work=$(mktemp -d)
cp examples/demo/CONFIG.DAT examples/demo/CONFIGW.PLT examples/demo/CONFIGW.POL \
  examples/demo/DEMO.PLT examples/demo/GRFDEF.PAR "$work"/
export DISPLAY=:98
Xvfb "$DISPLAY" -screen 0 1440x900x24 -nolisten tcp > /dev/null 2>&1 &
xvfb=$!
trap 'kill "$app" "$xvfb" 2> /dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 50); do xdpyinfo > /dev/null 2>&1 && break; sleep 0.1; done

window() { # NAME PATTERN: waits for a window whose title matches, prints its id
  for _ in $(seq 100); do
    id=$(xdotool search --name "$1" 2> /dev/null | tail -n 1 || true)
    [ -n "$id" ] && { echo "$id"; return; }
    sleep 0.1
  done
  echo "no window $1" >&2
  exit 1
}
shot() { sleep 1; import -window "$1" "docs/$2"; echo "docs/$2"; }

(cd "$work" && QT_QPA_PLATFORM=xcb "$binary" > /dev/null 2>&1) &
app=$!
main=$(window "CURVISTA \(1.0\)")
focus() { xdotool windowactivate --sync "$1" 2> /dev/null || xdotool windowfocus "$1"; }
shot "$main" main-window.png
focus "$main"
xdotool key --window "$main" alt+1
sleep 1.5
shot root page-xy.png
page=$(xdotool search --onlyvisible --class curvista | grep -v "^$main$" | tail -n 1)
focus "$page"
xdotool key alt+m
sleep 1.5
shot root modify-dialog.png
xdotool key Escape
sleep 0.5
focus "$page"
xdotool key alt+c
sleep 0.5
focus "$main"
xdotool key --window "$main" alt+4
shot root page-polar.png
