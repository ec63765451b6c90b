# Sourced by the scripts that drive the desktop program in a real X window: an Xvfb display,
# the program on it, and the windows found and focused with xdotool. Without a window manager
# keys reach a window only once it has the focus.

# start_xvfb SIZE: an Xvfb server on a display it chooses itself (-displayfd writes the number
# once the server accepts connections), so that runs at the same time never share one; DISPLAY
# names it and desktop_xvfb is its process. Fails, saying why, when the server does not start.
start_xvfb() {
  local number_file
  number_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3> "$number_file" > /dev/null 2>&1 &
  desktop_xvfb=$!
  for _ in $(seq 100); do
    grep -q '^[0-9][0-9]*$' "$number_file" && break
    kill -0 "$desktop_xvfb" 2> /dev/null || break
    sleep 0.1
  done
  export DISPLAY=":$(head -n 1 "$number_file")"
  rm -f "$number_file"
  if [ "$DISPLAY" = ":" ] || ! xdpyinfo > /dev/null 2>&1; then
    echo "Xvfb did not start" >&2
    return 1
  fi
}

# start_desktop SIZE RUN_DIR BINARY: an Xvfb display (start_xvfb), then the program in RUN_DIR.
start_desktop() {
  start_xvfb "$1" || return 1
  (cd "$2" && QT_QPA_PLATFORM=xcb exec "$3" > /dev/null 2>&1) &
  desktop_app=$!
}

# desktop_home WORK: what the program remembers (settings, recent files, figure edits) kept in
# WORK instead of the user's own directories.
desktop_home() {
  export XDG_CONFIG_HOME=$1/config XDG_DATA_HOME=$1/data
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
}

stop_desktop() { kill "${desktop_app:-}" "${desktop_xvfb:-}" 2> /dev/null || true; }

# wait_window PATTERN: the id of the window whose title matches, once it is there.
wait_window() {
  # Patient: a loaded machine (the sanitizer suite beside the tests, both drawing on every
  # core) starts a program slowly.
  for _ in $(seq 600); do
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

# wait_other_window MAIN: the other window once it shows, within 30 seconds; nothing if none.
wait_other_window() {
  local id _
  for _ in $(seq 300); do
    id=$(other_window "$1")
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 0
}

# A window being mapped or raised refuses the focus for a moment (BadMatch): asked again.
focus_window() {
  local _
  for _ in $(seq 30); do
    xdotool windowactivate --sync "$1" 2> /dev/null && return 0
    xdotool windowfocus "$1" 2> /dev/null && return 0
    sleep 0.1
  done
  return 1
}

# one_line_figures DIR PLOT_FILE COUNT CAPTION: a plot file of COUNT figures of one line each,
# figure n captioned "CAPTION n" with its line ending at (1, n), and a GRFDEF.PAR with a block
# for every one, in DIR.
one_line_figures() {
  local dir=$1 file=$2 count=$3 caption=$4 f
  {
    for f in $(seq "$count"); do
      printf 'Top %s\r\n\r\nY\r\nX\r\n%s %s\r\nLINES, 1\r\nLINE 1, 2\r\n0, 0\r\n1, %s\r\n' \
        "$f" "$caption" "$f" "$f"
    done
  } > "$dir/$file"
  {
    for _ in $(seq 15); do printf 'c\r\n'; done
    printf '%s\r\n' "$count"
    for _ in $(seq "$count"); do
      printf 'c\r\nc\r\n0, 1\r\nc\r\n0, 1, 0, %s\r\nc\r\n5, 5\r\nc\r\nc\r\nc\r\n1\r\nc\r\n1, 1, 1, 1, line\r\n' "$count"
    done
  } > "$dir/GRFDEF.PAR"
}
