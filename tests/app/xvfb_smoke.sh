#!/usr/bin/env bash
# The desktop program in a real window under Xvfb: start it in a copy of the demo run
# directory, press the first figure button, take a screenshot and check that the page window
# shows the frame and the data (dark pixels in the middle of the screen, a white picture
# around them); Quit ends the program. Then a plot file of 60 figures, whose list scrolls: the
# last figure's button is reached with Tab and opens its page window, whose HPGL button writes
# FIGURE60.HP. Then the plot file is rewritten while the page window shows figure 1 -- in
# place, then caught half-written twice, then by a new file renamed over it -- and the page
# window follows each complete file and never shows a broken one. And without a display the
# desktop program says so and names the modes that need none. With CURVISTA_SHOTS set, the
# screenshot of the long list is copied there.
#   tests/app/xvfb_smoke.sh CURVISTA_BINARY DEMO_DIR
set -euo pipefail
binary=$(realpath "$1")
demo=$(realpath "$2")
# The main window's caption carries the version the build gives the program.
version=$("$binary" --version | cut -d" " -f2)
# shellcheck source=../../scripts/desktop-session.sh
source "$(dirname "$0")/../../scripts/desktop-session.sh"
work=$(mktemp -d)
long_app=
live_app=
trap 'kill $long_app $live_app 2> /dev/null || true; stop_desktop; rm -rf "$work"' EXIT
desktop_home "$work"
cp "$demo"/CONFIG.DAT "$demo"/CONFIGW.PLT "$demo"/CONFIGW.POL "$demo"/DEMO.PLT "$demo"/GRFDEF.PAR "$work"/

status=0
(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$binary" \
  > "$work/out.txt" 2> "$work/err.txt") || status=$?
echo "without a display: status $status, $(cat "$work/err.txt")"
[ "$status" -eq 2 ] || { echo "expected status 2 without a display"; exit 1; }
if ! grep -q "no display found" "$work/err.txt" ||
  ! grep -q -- "--list, --export or --print-all" "$work/err.txt"; then
  echo "the message does not say that no display was found and which modes need none"
  exit 1
fi

start_desktop 1280x1024x24 "$work" "$binary"
main=$(wait_window "CURVISTA \($version\)") || { echo "the main window did not open"; exit 1; }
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
# Quit ends the program, page window and all.
focus_window "$main"
xdotool key --window "$main" alt+q
for _ in $(seq 300); do kill -0 "$desktop_app" 2> /dev/null || break; sleep 0.1; done
if kill -0 "$desktop_app" 2> /dev/null; then echo "Quit did not end the program"; exit 1; fi

# 60 figures of one line each, with a defaults block for every one, in a plot file that
# CONFIG.DAT does not name: the program is given it as a file manager does.
long=$work/long
mkdir "$long"
cp "$demo"/CONFIG.DAT "$demo"/CONFIGW.PLT "$demo"/CONFIGW.POL "$long"/
one_line_figures "$long" CASES.PLT 60 "Response of case"
(cd "$long" && QT_QPA_PLATFORM=xcb exec "$binary" CASES.PLT > /dev/null 2>&1) &
long_app=$!
main=$(wait_window "CURVISTA \($version\) - $long/CASES.PLT") || { echo "the 60-figure window did not open"; exit 1; }
focus_window "$main"
sleep 0.5
# The first figure's button has the focus; 59 Tabs reach the last one, Space presses it.
xdotool key --window "$main" --delay 20 --repeat 59 Tab
sleep 0.5
import -window "$main" "$work/long-list.png"
xdotool key --window "$main" space
page=$(wait_other_window "$main")
[ -n "$page" ] || { echo "the last figure's button opened no page window"; cp "$work/long-list.png" /tmp/curvista-xvfb-failed.png; exit 1; }
sleep 1
focus_window "$page"
xdotool key alt+h
for _ in $(seq 300); do [ -f "$long/FIGURE60.HP" ] && break; sleep 0.1; done
[ -f "$long/FIGURE60.HP" ] || { echo "the page window is not figure 60's (no FIGURE60.HP)"; ls "$long"; exit 1; }
[ -z "${CURVISTA_SHOTS:-}" ] || cp "$work/long-list.png" "$CURVISTA_SHOTS/"
echo "figure 60 reached by keyboard"
# Gone before the next program opens a window of the same caption.
kill $long_app 2> /dev/null || true
wait $long_app 2> /dev/null || true

# The live plot file. The page window's caption shows the bottom title (its box setting 2), so
# each version of figure 1 names itself there: A the demo's, B and C with other data.
live=$work/live
mkdir "$live"
cp "$demo"/CONFIG.DAT "$demo"/CONFIGW.POL "$demo"/GRFDEF.PAR "$live"/
sed '22s/^1,/2,/' "$demo/CONFIGW.PLT" > "$live/CONFIGW.PLT"
# version NAME FACTOR: the demo with figure 1's bottom title NAME and its y values times FACTOR.
version() {
  awk -v name="$1" -v factor="$2" 'BEGIN { ORS = "" }
    NR == 5 { print name "\r\n"; next }
    NR >= 8 && NR <= 97 && /^[-0-9.]+, [-0-9.]+\r$/ {
      split($0, v, ", "); printf "%s, %.5g\r\n", v[1], v[2] * factor; next }
    { print $0 "\n" }' "$demo/DEMO.PLT"
}
version "Version A" 1 > "$live/DEMO.PLT"
version "Version B" 0.7 > "$work/B.PLT"
version "Version C" 1.3 > "$work/C.PLT"
(cd "$live" && QT_QPA_PLATFORM=xcb exec "$binary" > /dev/null 2>&1) &
live_app=$!
main=$(wait_window "CURVISTA \($version\) - DEMO.PLT") || { echo "the live window did not open"; exit 1; }
focus_window "$main"
sleep 0.5
xdotool key --window "$main" alt+1
page=
for _ in $(seq 300); do
  page=$(other_window "$main")
  [ -n "$page" ] && [ "$(xdotool getwindowname "$page" 2> /dev/null)" = "Version A" ] && break
  sleep 0.1
done
[ -n "$page" ] || { echo "the live page window did not open"; exit 1; }
sleep 1

# differing PNG PNG: how many pixels of the two pictures differ.
differing() { compare -metric AE -fuzz 10% "$1" "$2" null: 2>&1 || true; }
# wait_version NAME SHOT: waits until the page window's caption is NAME, then for its picture
# to settle, and keeps it as SHOT.
wait_version() {
  local name=
  for _ in $(seq 200); do
    name=$(xdotool getwindowname "$page" 2> /dev/null || true)
    [ "$name" = "$1" ] && break
    sleep 0.1
  done
  [ "$name" = "$1" ] || { echo "the page window shows \"$name\", not $1"; exit 1; }
  sleep 1
  import -window "$page" "$2"
}
# same_as SHOT: the page window still shows SHOT's figure (a blinking caret aside). Only the
# page above the buttons' row counts: the status line there says why the file was not taken.
same_as() {
  import -window "$page" "$work/now.png"
  local n
  convert "$work/now.png" -crop 100%x90%+0+0 +repage "$work/now-page.png"
  convert "$1" -crop 100%x90%+0+0 +repage "$work/then-page.png"
  n=$(differing "$work/now-page.png" "$work/then-page.png")
  echo "unchanged: $n pixels differ"
  [ "${n%%.*}" -lt 500 ] || { echo "the page window changed while the file was incomplete ($n pixels)"; cp "$work/now.png" /tmp/curvista-xvfb-failed.png; exit 1; }
}
# unlike SHOT SHOT: the two pictures show different data.
unlike() {
  local n
  n=$(differing "$1" "$2")
  echo "new data: $n pixels differ"
  [ "${n%%.*}" -ge 500 ] || { echo "the page window's picture did not change ($n pixels)"; exit 1; }
}

wait_version "Version A" "$work/A.png"
# Rewritten in place.
cat "$work/B.PLT" > "$live/DEMO.PLT"
wait_version "Version B" "$work/B.png"
unlike "$work/A.png" "$work/B.png"
# Caught half-written: in the middle of a line, then at a line end within figure 1's points.
# Neither replaces what is shown.
head -c $(($(head -n 300 "$work/C.PLT" | wc -c) + 5)) "$work/C.PLT" > "$live/DEMO.PLT"
sleep 2
same_as "$work/B.png"
[ "$(xdotool getwindowname "$page")" = "Version B" ] || { echo "a half-written file reached the page window"; exit 1; }
head -n 50 "$work/C.PLT" > "$live/DEMO.PLT"
sleep 2
same_as "$work/B.png"
[ "$(xdotool getwindowname "$page")" = "Version B" ] || { echo "a broken file reached the page window"; exit 1; }
# Written whole under another name and renamed over the plot file.
cp "$work/C.PLT" "$live/DEMO.PLT.new"
mv "$live/DEMO.PLT.new" "$live/DEMO.PLT"
wait_version "Version C" "$work/C.png"
unlike "$work/B.png" "$work/C.png"
# The page window still follows the file that took the old one's place.
cat "$work/B.PLT" > "$live/DEMO.PLT"
wait_version "Version B" "$work/B2.png"
echo "the page window followed the plot file: in place, half-written, renamed"
