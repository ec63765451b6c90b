#!/usr/bin/env bash
# Printing for real: a CUPS queue that writes PDF files becomes the default printer, Print All
# Plots runs on the demo, and each printer document must arrive as one PDF with the plots on
# its page. Needs root (it starts cupsd and adds the queue); skipped (77) otherwise.
#   tests/app/cups_print.sh CURVISTA_BINARY DEMO_DIR
set -euo pipefail
binary=$1
demo=$2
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
for pdf in "$out"/*.pdf; do
  pdftoppm -r 20 -png -singlefile "$pdf" "${pdf%.pdf}" 2> /dev/null
  dark=$(convert "${pdf%.pdf}.png" -colorspace Gray -threshold 50% -negate -format "%[fx:mean]" info:)
  awk -v d="$dark" 'BEGIN { exit !(d > 0.002) }' || { echo "$pdf has no plots on it"; exit 1; }
done
