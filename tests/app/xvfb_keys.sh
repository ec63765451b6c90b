#!/usr/bin/env bash
# The desktop program's keys in a real window under Xvfb, pressed as a keyboard presses them:
# with twelve figures Alt+1 opens figure 1 (the buttons 1 and 10 to 12 share the access key)
# and Alt+2 figure 2, the page window's Alt+H writes that figure's plotter file and Escape
# closes it.
#   tests/app/xvfb_keys.sh CURVISTA_BINARY DEMO_DIR
set -euo pipefail
binary=$(realpath "$1")
demo=$(realpath "$2")
version=$("$binary" --version | cut -d" " -f2)
# shellcheck source=../../scripts/desktop-session.sh
source "$(dirname "$0")/../../scripts/desktop-session.sh"
work=$(mktemp -d)
trap 'stop_desktop; rm -rf "$work"' EXIT
desktop_home "$work"
cp "$demo"/CONFIG.DAT "$demo"/CONFIGW.PLT "$demo"/CONFIGW.POL "$work"/
# Twelve figures of one line each, figure n's line ending at (1, n).
one_line_figures "$work" DEMO.PLT 12 Case

start_desktop 1024x768x24 "$work" "$binary"
main=$(wait_window "CURVISTA \($version\) - DEMO.PLT") || { echo "the main window did not open"; exit 1; }
for figure in 1 2; do
  focus_window "$main"
  sleep 0.5
  xdotool key --window "$main" "alt+$figure"
  page=$(wait_other_window "$main")
  [ -n "$page" ] || { echo "Alt+$figure opened no page window"; exit 1; }
  sleep 0.5
  focus_window "$page"
  xdotool key alt+h
  for _ in $(seq 300); do [ -f "$work/FIGURE$figure.HP" ] && break; sleep 0.1; done
  written=$(cd "$work" && printf '%s ' FIGURE*.HP)
  [ "$written" = "$(for f in $(seq "$figure"); do printf 'FIGURE%s.HP ' "$f"; done)" ] ||
    { echo "Alt+$figure: the page window wrote $written"; exit 1; }
  xdotool key Escape
  for _ in $(seq 300); do [ -z "$(other_window "$main")" ] && break; sleep 0.1; done
  [ -z "$(other_window "$main")" ] || { echo "Escape did not close the page window"; exit 1; }
  echo "Alt+$figure opened figure $figure"
done
