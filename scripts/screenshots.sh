#!/usr/bin/env bash
# Screenshots of the desktop program under Xvfb for the README: the main window, an x-y page
# window with a clicked data point in its status line, its context menu, the print preview, a
# polar page window and the modify dialog, written to docs/.
#   scripts/screenshots.sh        (after scripts/build.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=desktop-session.sh
source scripts/desktop-session.sh
work=$(mktemp -d)
trap 'stop_desktop; rm -rf "$work"' EXIT
cp examples/demo/CONFIG.DAT examples/demo/CONFIGW.PLT examples/demo/CONFIGW.POL \
  examples/demo/DEMO.PLT examples/demo/GRFDEF.PAR "$work"/
# The main window's caption carries the version the build gives the program.
version=$(build/bin/curvista --version | cut -d" " -f2)
start_desktop 1440x900x24 "$work" "$PWD/build/bin/curvista"
shot() { sleep 1; import -window "$1" "docs/$2"; echo "docs/$2"; }

main=$(wait_window "CURVISTA \($version\)")
shot "$main" main-window.png
focus_window "$main"
xdotool key --window "$main" alt+1
sleep 1.5
shot root page-xy.png
page=$(other_window "$main")
focus_window "$page"
# A point of the 100 % speed line, clicked: its values stay in the status line.
xdotool mousemove 834 474 click 1
shot root page-readout.png
xdotool mousemove 700 560 click 3
shot root page-context-menu.png
xdotool key Escape
sleep 0.3
xdotool key Escape
focus_window "$page"
xdotool key ctrl+shift+p
sleep 1.5
shot root print-preview.png
xdotool key Escape
sleep 0.5
focus_window "$page"
xdotool key alt+m
sleep 1.5
shot root modify-dialog.png
xdotool key Escape
sleep 0.5
focus_window "$page"
xdotool key alt+c
sleep 0.5
focus_window "$main"
xdotool key --window "$main" alt+4
shot root page-polar.png
