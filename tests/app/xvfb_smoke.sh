#!/usr/bin/env bash
# The desktop program in a real window under Xvfb: start it in a copy of the demo run
# directory, press the first figure button, take a screenshot and check that the page window
# shows the frame and the data (dark pixels in the middle of the screen, a white picture
# around them).
#   tests/app/xvfb_smoke.sh CURVISTA_BINARY DEMO_DIR
set -euo pipefail
binary=$(realpath "$1")
demo=$(realpath "$2")
work=$(mktemp -d)
trap 'kill "$pid" 2> /dev/null || true; rm -rf "$work"' EXIT
cp "$demo"/CONFIG.DAT "$demo"/CONFIGW.PLT "$demo"/CONFIGW.POL "$demo"/DEMO.PLT "$demo"/GRFDEF.PAR "$work"/
export DISPLAY=:97
Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill "$pid" "$xvfb" 2> /dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 50); do xdpyinfo > /dev/null 2>&1 && break; sleep 0.1; done
(cd "$work" && QT_QPA_PLATFORM=xcb "$binary" > "$work/out.log" 2>&1) &
pid=$!
for _ in $(seq 100); do xdotool search --name "CURVISTA \(1.0\)" > /dev/null 2>&1 && break; sleep 0.1; done
main=$(xdotool search --name "CURVISTA \(1.0\)" | head -n 1)
[ -n "$main" ] || { echo "the main window did not open"; cat "$work/out.log"; exit 1; }
xdotool windowactivate --sync "$main" 2> /dev/null || xdotool windowfocus "$main"
sleep 0.5
xdotool key --window "$main" alt+1
sleep 2
import -window root "$work/shot.png"
# The page window is centred at 80 x 85 % of the screen: its middle third holds the plot.
dark=$(convert "$work/shot.png" -crop 426x341+427+341 -colorspace Gray -threshold 50% \
  -negate -format "%[fx:mean]" info:)
white=$(convert "$work/shot.png" -crop 426x341+427+341 -colorspace Gray -threshold 50% \
  -format "%[fx:mean]" info:)
echo "dark share $dark, white share $white"
awk -v d="$dark" -v w="$white" 'BEGIN { exit !(d > 0.005 && w > 0.5) }' ||
  { echo "the page window shows no drawn figure"; cp "$work/shot.png" /tmp/curvista-xvfb-failed.png; exit 1; }
