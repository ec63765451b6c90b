#!/usr/bin/env bash
# Printing for real: a CUPS queue that writes PDF files becomes the default printer; Print All
# Plots runs on the demo, and the page window of the first figure prints it (in a real window
# under Xvfb). Each printer document must arrive as one PDF with the plots on its page. Needs
# root (it starts cupsd and adds the queue); skipped (77) otherwise.
#   tests/app/cups_print.sh CURVISTA_BINARY DEMO_DIR
set -euo pipefail
binary=$(realpath "$1")
demo=$(realpath "$2")
[ "$(id -u)" -eq 0 ] || { echo "needs root to run cupsd"; exit 77; }
command -v cupsd > /dev/null || command -v /usr/sbin/cupsd > /dev/null ||
  { echo "cups is not installed"; exit 1; }
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
[ -f "$ppd" ] || { echo "printer-driver-cups-pdf is not installed"; exit 1; }
pgrep -x cupsd > /dev/null || /usr/sbin/cupsd
for _ in $(seq 50); do lpstat -r > /dev/null 2>&1 && break; sleep 0.1; done
lpadmin -p CurvistaPDF -v cups-pdf:/ -P "$ppd" -E 2> /dev/null
lpadmin -d CurvistaPDF
out=${HOME:-/root}/PDF
rm -rf "$out"
mkdir -p "$out"

"$binary" --workdir "$demo" --print-all
# The demo's ten figures, the fourth a dummy: pages after figures 4 and 8, then the last.
for _ in $(seq 300); do
  [ -z "$(lpstat -o 2> /dev/null)" ] && [ "$(find "$out" -name '*.pdf' | wc -l)" -ge 3 ] && break
  sleep 0.1
done
count=$(find "$out" -name '*.pdf' | wc -l)
echo "print-all gave $count documents"
[ "$count" -eq 3 ] || { echo "expected 3 printed documents"; exit 1; }
# The page window's Print button: one more document.
work=$(mktemp -d)
export DISPLAY=:96
Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp > /dev/null 2>&1 &
xvfb=$!
trap 'kill "$app" "$xvfb" 2> /dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 50); do xdpyinfo > /dev/null 2>&1 && break; sleep 0.1; done
(cd "$demo" && QT_QPA_PLATFORM=xcb "$binary" > "$work/out.log" 2>&1) &
app=$!
for _ in $(seq 100); do xdotool search --name "CURVISTA \(1.0\)" > /dev/null 2>&1 && break; sleep 0.1; done
main=$(xdotool search --name "CURVISTA \(1.0\)" | head -n 1)
xdotool windowactivate --sync "$main" 2> /dev/null || xdotool windowfocus "$main"
xdotool key --window "$main" alt+1
sleep 2
page=$(xdotool search --onlyvisible --class curvista | grep -v "^$main$" | tail -n 1)
[ -n "$page" ] || { echo "the page window did not open"; exit 1; }
xdotool windowactivate --sync "$page" 2> /dev/null || xdotool windowfocus "$page"
xdotool key alt+p
for _ in $(seq 300); do
  [ -z "$(lpstat -o 2> /dev/null)" ] && [ "$(find "$out" -name '*.pdf' | wc -l)" -ge 4 ] && break
  sleep 0.1
done
count=$(find "$out" -name '*.pdf' | wc -l)
echo "with the page window's print, $count documents"
[ "$count" -eq 4 ] || { echo "expected a fourth document from the page window"; exit 1; }

for pdf in "$out"/*.pdf; do
  pdftoppm -r 20 -png -singlefile "$pdf" "${pdf%.pdf}" 2> /dev/null
  dark=$(convert "${pdf%.pdf}.png" -colorspace Gray -threshold 50% -negate -format "%[fx:mean]" info:)
  awk -v d="$dark" 'BEGIN { exit !(d > 0.002) }' || { echo "$pdf has no plots on it"; exit 1; }
done
