#!/usr/bin/env bash
# The desktop program in a real window under Xvfb: start it in a copy of the demo run
# directory, press the first figure button, take a screenshot and check that the page window
# shows the frame and the data (dark pixels in the middle of the screen, a white picture
# around them).
#   tests/app/xvfb_smoke.sh CURVISTA_BINARY DEMO_DIR
set -euo pipefail
binary=$(realpath "$1")
demo=$(realpath "$2")
# shellcheck source=../../scripts/desktop-session.sh
source "$(dirname "$0")/../../scripts/desktop-session.sh"
work=$(mktemp -d)
trap 'stop_desktop; rm -rf "$work"' EXIT
cp "$demo"/CONFIG.DAT "$demo"/CONFIGW.PLT "$demo"/CONFIGW.POL "$demo"/DEMO.PLT "$demo"/GRFDEF.PAR "$work"/
start_desktop :97 1280x1024x24 "$work" "$binary"
main=$(wait_window "CURVISTA \(1.0\)") || { echo "the main window did not open"; exit 1; }
focus_window "$main"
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
