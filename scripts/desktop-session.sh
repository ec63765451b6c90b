# Sourced by the scripts that drive the desktop program in a real X window: an Xvfb display,
# the program on it, and the windows found and focused with xdotool. Without a window manager
# keys reach a window only once it has the focus.

# start_desktop DISPLAY SIZE RUN_DIR BINARY: Xvfb on DISPLAY, then the program in RUN_DIR.
start_desktop() {
  export DISPLAY=$1
  Xvfb "$DISPLAY" -screen 0 "$2" -nolisten tcp > /dev/null 2>&1 &
  desktop_xvfb=$!
  for _ in $(seq 50); do xdpyinfo > /dev/null 2>&1 && break; sleep 0.1; done
  (cd "$3" && QT_QPA_PLATFORM=xcb "$4" > /dev/null 2>&1) &
  desktop_app=$!
}

stop_desktop() { kill "${desktop_app:-}" "${desktop_xvfb:-}" 2> /dev/null || true; }

# wait_window PATTERN: the id of the window whose title matches, once it is there.
wait_window() {
  for _ in $(seq 100); do
    local id
    id=$(xdotool search --name "$1" 2> /dev/null | tail -n 1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  echo "no window $1" >&2
  return 1
}

# other_window MAIN: the program's visible window that is not MAIN (the page window).
other_window() {
  xdotool search --onlyvisible --class curvista 2> /dev/null | grep -v "^$1$" | tail -n 1 || true
}

focus_window() { xdotool windowactivate --sync "$1" 2> /dev/null || xdotool windowfocus "$1"; }
