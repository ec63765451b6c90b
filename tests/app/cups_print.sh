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

# documents N: how many PDFs the queue has written, once N are there or the queue is idle
# for long enough.
documents() {
  for _ in $(seq 300); do
    [ -z "$(lpstat -o 2> /dev/null)" ] && [ "$(find "$out" -name '*.pdf' | wc -l)" -ge "$1" ] && break
    sleep 0.1
  done
  find "$out" -name '*.pdf' | wc -l
}

"$binary" --workdir "$demo" --print-all
# The demo's ten figures, the fourth a dummy: pages after figures 4 and 8, then the last.
count=$(documents 3)
echo "print-all gave $count documents"
[ "$count" -eq 3 ] || { echo "expected 3 printed documents"; exit 1; }
# The page window's Print button: one more document.
# shellcheck source=../../scripts/desktop-session.sh
source "$(dirname "$0")/../../scripts/desktop-session.sh"
trap stop_desktop EXIT
start_desktop :96 1280x1024x24 "$demo" "$binary"
main=$(wait_window "CURVISTA \(1.0\)") || { echo "the main window did not open"; exit 1; }
focus_window "$main"
xdotool key --window "$main" alt+1
sleep 2
page=$(other_window "$main")
[ -n "$page" ] || { echo "the page window did not open"; exit 1; }
focus_window "$page"
xdotool key alt+p
count=$(documents 4)
echo "with the page window's print, $count documents"
[ "$count" -eq 4 ] || { echo "expected a fourth document from the page window"; exit 1; }

for pdf in "$out"/*.pdf; do
  pdftoppm -r 20 -png -singlefile "$pdf" "${pdf%.pdf}" 2> /dev/null
  dark=$(convert "${pdf%.pdf}.png" -colorspace Gray -threshold 50% -negate -format "%[fx:mean]" info:)
  awk -v d="$dark" 'BEGIN { exit !(d > 0.002) }' || { echo "$pdf has no plots on it"; exit 1; }
done
