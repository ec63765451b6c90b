#!/usr/bin/env bash
# Copy Data of the page window in a real window under Xvfb: figure 1 of the demo opened from
# the main window, Ctrl+Shift+D pressed, and the clipboard read back by xclip, the way another
# program pastes it: as CSV (text/csv) exactly the bytes of --export csv, and as text the same
# rows with tabs between the cells and LF line ends (the demo's key texts hold no comma, tab or
# quote). Skips (77) when xclip is missing.
#   tests/app/copy_data_xvfb.sh CURVISTA_BINARY DEMO_DIR
set -euo pipefail
binary=$(realpath "$1")
demo=$(realpath "$2")
command -v xclip > /dev/null || { echo "xclip is not installed (Debian package xclip): skipped"; exit 77; }
version=$("$binary" --version | cut -d" " -f2)
# shellcheck source=../../scripts/desktop-session.sh
source "$(dirname "$0")/../../scripts/desktop-session.sh"
work=$(mktemp -d)
trap 'stop_desktop; rm -rf "$work"' EXIT
desktop_home "$work"
cp "$demo"/CONFIG.DAT "$demo"/CONFIGW.PLT "$demo"/CONFIGW.POL "$demo"/DEMO.PLT "$demo"/GRFDEF.PAR "$work"/
"$binary" --workdir "$work" --export csv --figure 1 --output "$work/exported"

start_desktop 1280x1024x24 "$work" "$binary"
main=$(wait_window "CURVISTA \($version\)") || { echo "the main window did not open"; exit 1; }
focus_window "$main"
xdotool key --window "$main" alt+1
page=$(wait_other_window "$main")
[ -n "$page" ] || { echo "figure 1's button opened no page window"; exit 1; }
focus_window "$page"
xdotool key --window "$page" ctrl+shift+d
for _ in $(seq 300); do
  xclip -o -selection clipboard -t TARGETS 2> /dev/null | grep -q '^text/csv$' && break
  sleep 0.1
done
xclip -o -selection clipboard -t text/csv > "$work/pasted.csv"
xclip -o -selection clipboard > "$work/pasted.txt"
cmp "$work/pasted.csv" "$work/exported/FIGURE1.csv" ||
  { echo "the clipboard's CSV is not the exported one"; exit 1; }
tr ',' '\t' < "$work/exported/FIGURE1.csv" | tr -d '\r' > "$work/expected.txt"
cmp "$work/pasted.txt" "$work/expected.txt" ||
  { echo "the clipboard's text is not the rows with tabs:"; head -3 "$work/pasted.txt"; exit 1; }
echo "Copy Data put $(wc -l < "$work/pasted.txt") rows on the clipboard as text and as CSV"
