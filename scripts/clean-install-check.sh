#!/usr/bin/env bash
# Installs the Debian package the way a user does, on a clean Debian 12 made for the purpose in
# a temporary directory (debootstrap, minimal base, from this machine's own apt sources), with
# what a desktop brings (shared-mime-info, desktop-file-utils, gio, man), and lives it as a user
# in their home: the MIME type of a plot file and of other files, the plot file opened from the
# file manager (gio open: its default application), the program started from the menu with no
# file, the manual, the fonts, the demo exported and checked (debian/tests/export-demo), and
# the package purged leaving the system as it was and the user's settings in place. The desktop
# program runs on an Xvfb display of this machine. Every check says its name and whether it
# passed; the script fails when any did. Needs root (debootstrap, chroot): run through sudo
# when that needs no password, otherwise skipped with a line saying so. It changes nothing
# outside its temporary directory.
#   scripts/clean-install-check.sh [DEB]     (default: the one scripts/package.sh built)
set -euo pipefail
cd "$(dirname "$0")/.."
deb=$(realpath "${1:-$(ls build/package/curvista_*.deb)}")
if [ "$(id -u)" -ne 0 ]; then
  if sudo -n true 2> /dev/null; then
    exec sudo -n "$PWD/scripts/clean-install-check.sh" "$deb"
  fi
  echo "clean install skipped: it needs root (debootstrap, chroot), and neither root nor sudo" \
    "without a password is available here; run sudo scripts/clean-install-check.sh"
  exit 0
fi
# shellcheck source=desktop-session.sh
source scripts/desktop-session.sh
for tool in debootstrap Xvfb xdpyinfo xdotool convert tesseract; do
  command -v "$tool" > /dev/null || { echo "$tool is missing (scripts/setup.sh installs it)"; exit 1; }
done
start=$SECONDS

# The Debian 12 entries of this machine's apt sources, one-line (.list) and deb822 (.sources),
# as "URI SUITE COMPONENTS"; other archives (their keys are not in the clean system) are left.
sources=()
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
  [ -f "$file" ] && sources+=("$file")
done
archive=$(awk '
  function flush() {
    if (types ~ /(^| )deb( |$)/ && enabled != "no")
      for (u in uris) for (s in suites) print uris[u], suites[s], components
    types = ""; enabled = ""; components = ""; delete uris; delete suites
  }
  FNR == 1 { flush(); deb822 = FILENAME ~ /\.sources$/ }
  /^[ \t]*#/ { next }
  !deb822 {
    sub(/#.*/, ""); sub(/\[[^]]*\]/, "")
    if ($1 == "deb" && NF >= 4) { c = $4; for (i = 5; i <= NF; i++) c = c " " $i; print $2, $3, c }
    next
  }
  /^[ \t]*$/ { flush(); next }
  {
    field = tolower($1); sub(/:$/, "", field); $1 = ""; sub(/^ +/, "")
    if (field == "types") types = $0
    else if (field == "enabled") enabled = tolower($0)
    else if (field == "components") components = $0
    else if (field == "uris") split($0, uris, " ")
    else if (field == "suites") split($0, suites, " ")
  }
  END { flush() }' "${sources[@]}" | awk '$2 ~ /^bookworm(-updates|-security)?$/')
mirror=$(echo "$archive" | awk '$2 == "bookworm" { print $1; exit }')
[ -n "$mirror" ] || { echo "this machine's apt sources have no Debian 12 (bookworm) archive"; exit 1; }

root=$(mktemp -d)
chmod 755 "$root" # apt fetches as its own user
cleanup() {
  stop_desktop
  # Whatever still runs in the clean system was started there by this script.
  for proc in /proc/[0-9]*; do
    [ "$(readlink "$proc/root" 2> /dev/null)" = "$root" ] && kill -9 "${proc#/proc/}" 2> /dev/null
  done
  for m in tmp/.X11-unix dev/pts dev proc; do
    mountpoint -q "$root/$m" && umount -l "$root/$m"
  done
  rm -rf --one-file-system "$root"
}
trap cleanup EXIT
echo "== a clean Debian 12 in $root from $mirror"
debootstrap --variant=minbase bookworm "$root" "$mirror" > "$root.log" 2>&1 ||
  { tail -20 "$root.log"; rm -f "$root.log"; exit 1; }
rm -f "$root.log"
cp /etc/resolv.conf "$root/etc/resolv.conf"
echo "$archive" | awk '{ print "deb", $0 }' > "$root/etc/apt/sources.list"
# How this machine's apt reaches its archive (proxies, a mirror's validity dates).
apt-config dump | grep -E '^Acquire::(https?|ftp|Check-Valid-Until|Check-Date|Retries)' \
  > "$root/etc/apt/apt.conf.d/00machine" || true
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }
apt_in_root() {
  in_root env DEBIAN_FRONTEND=noninteractive apt-get -y -q "$@" > "$root/tmp/apt.log" 2>&1 ||
    { tail -30 "$root/tmp/apt.log"; exit 1; }
}
apt_in_root update
# What a desktop has: the MIME database, the menu's MIME cache, gio to open files as a file
# manager does, and man; poppler-utils for debian/tests/export-demo.
apt_in_root install man-db shared-mime-info desktop-file-utils libglib2.0-bin poppler-utils
in_root useradd --create-home --shell /bin/sh user
user_id=$(in_root id -u user)
home=/home/user
as_user() {
  chroot --userspec="$user_id:$user_id" "$root" env -i PATH=/usr/bin:/bin HOME=$home USER=user \
    LANG=C.UTF-8 DISPLAY="${DISPLAY:-}" sh -c "cd && $1"
}
# What the system holds outside the homes and the package manager's own records and caches:
# every path with its type, mode and owner, and every file's checksum.
snapshot() {
  local skip=(\( -path ./proc -o -path ./sys -o -path ./dev -o -path ./run -o -path ./tmp
    -o -path ./home -o -path ./root -o -path ./var/log -o -path ./var/cache -o -path ./var/lib/apt
    -o -path ./var/lib/dpkg \) -prune -o)
  (
    cd "$root"
    find . -xdev "${skip[@]}" -printf '%y %m %u:%g %p\n' | sort
    find . -xdev "${skip[@]}" -type f -print0 | sort -z | xargs -0 sha256sum
  )
}
# The package's dependencies come first so that the snapshot before it holds them.
depends=$(dpkg-deb -f "$deb" Depends)
recommends=$(dpkg-deb -f "$deb" Recommends)
apt_in_root satisfy "$depends${recommends:+, $recommends}"
snapshot > "$root/tmp/before.txt"
cp "$deb" "$root/tmp/"
echo "== apt install ./$(basename "$deb")"
apt_in_root install "/tmp/$(basename "$deb")"
version=$(in_root curvista --version | cut -d" " -f2)
echo "installed: curvista $version"

# check NAME COMMAND...: runs one check and says whether it passed; it failed when the command
# failed or said why (say) on the way.
failed=()
check() {
  local name=$1
  shift
  faults=0
  if "$@" && [ "$faults" -eq 0 ]; then
    echo "ok: $name"
  else
    echo "FAILED: $name"
    failed+=("$name")
  fi
}
say() {
  echo "  $*"
  faults=$((faults + 1))
  return 1
}

installed_files() {
  local file
  for file in usr/share/applications/org.curvista.Curvista.desktop \
    usr/share/icons/hicolor/scalable/apps/org.curvista.Curvista.svg \
    usr/share/icons/hicolor/48x48/apps/org.curvista.Curvista.png \
    usr/share/metainfo/org.curvista.Curvista.metainfo.xml \
    usr/share/mime/packages/org.curvista.Curvista.xml \
    usr/share/mime/application/x-curvista-plot.xml \
    usr/share/doc/curvista/examples/demo/DEMO.PLT; do
    [ -f "$root/$file" ] || say "no /$file"
  done
}
check "menu entry, icons, metadata, MIME type and demo installed" installed_files
manual() { as_user "man -P cat curvista 2> /dev/null" | grep -- --export > /dev/null; }
check "man curvista shows the manual" manual
fonts() { as_user "fc-match Arial" | grep "Liberation Sans" > /dev/null; }
check "Arial is drawn in Liberation Sans (the recommended fonts)" fonts

# The user's own run directory: a copy of the demo, as the manual page suggests.
as_user "cp -r /usr/share/doc/curvista/examples/demo RUN && head -c 4096 /dev/urandom > firmware.dat"
content_type() { as_user "gio info -a standard::content-type '$1'" | sed -n 's/^ *standard::content-type: //p'; }
mime_types() {
  local type
  type=$(content_type RUN/DEMO.PLT)
  [ "$type" = application/x-curvista-plot ] || say "RUN/DEMO.PLT is $type"
  for file in RUN/CONFIG.DAT firmware.dat; do
    type=$(content_type "$file")
    [ -n "$type" ] && [ "$type" != application/x-curvista-plot ] || say "$file is '$type'"
  done
  type=$(as_user "gio mime application/x-curvista-plot" | sed -n 's/^Default application.*: //p')
  [ "$type" = org.curvista.Curvista.desktop ] || say "a plot file opens with '$type'"
}
check "a plot file is application/x-curvista-plot, opened by CURVISTA; CONFIG.DAT and other .dat files are not" \
  mime_types

exported_demo() {
  cp debian/tests/export-demo "$root/tmp/"
  as_user "mkdir -p /tmp/export && AUTOPKGTEST_TMP=/tmp/export sh /tmp/export-demo" | sed 's/^/  /'
}
check "the demo exports, every PDF read by pdfinfo (debian/tests/export-demo)" exported_demo
titles_drawn() {
  as_user "QT_QPA_PLATFORM=offscreen curvista --workdir RUN --export png --figure 1 --paper letter \
    --output /tmp/png" || return 1
  # The title band of the page: without a font the page would hold the frame and the data only.
  local ink
  ink=$(convert "$root/tmp/png/FIGURE1.png" -crop 100%x12%+0+0 -threshold 50% -negate \
    -format "%[fx:mean]" info:)
  awk -v i="$ink" 'BEGIN { exit !(i > 0.001) }' || say "the exported page has no titles: no font?"
}
check "an exported page has its titles drawn" titles_drawn

# The desktop program on a display of this machine, its socket handed into the clean system.
start_xvfb 1280x1024x24 || { echo "no Xvfb display for the desktop program"; exit 1; }
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
visible_windows() { xdotool search --onlyvisible --class curvista 2> /dev/null | wc -l; }
# shown NAME: what the screen shows, in a picture beside the package and a list of the program's
# windows, when a desktop check failed; then its windows are ended for the next check.
shown() {
  if [ "$faults" -gt 0 ]; then
    local picture
    picture=$(dirname "$deb")/clean-install-$1.png
    import -window root "$picture" && echo "  the screen: $picture"
    for window in $(xdotool search --onlyvisible --class curvista 2> /dev/null); do
      echo "  window: $(xdotool getwindowname "$window")"
    done
  fi
  for window in $(xdotool search --class curvista 2> /dev/null); do
    kill "$(xdotool getwindowpid "$window" 2> /dev/null)" 2> /dev/null || true
  done
}
# quit WINDOW: Quit, as the user ends it; its settings are written.
quit() {
  local pid
  pid=$(xdotool getwindowpid "$1" 2> /dev/null || true)
  focus_window "$1"
  xdotool key --window "$1" alt+q
  for _ in $(seq 50); do
    [ -n "$pid" ] && kill -0 "$pid" 2> /dev/null || return 0
    sleep 0.1
  done
  kill "$pid" 2> /dev/null || true
}
# From $HOME, the plot file double-clicked in a file manager: its type's default application,
# started by gio with the file's path, shows the main window with that file's figures (figure
# 1's button opens its page window).
open_from_file_manager() {
  as_user "gio open $home/RUN/DEMO.PLT" > "$root/tmp/open.log" 2>&1 || say "gio open failed: $(cat "$root/tmp/open.log")"
  local main
  main=$(wait_window "^CURVISTA \($version\) - (.*/)?DEMO\.PLT$") || { say "no main window on DEMO.PLT"; return 1; }
  sleep 0.5
  focus_window "$main"
  xdotool key --window "$main" alt+1
  local shown=0
  for _ in $(seq 50); do
    shown=$(visible_windows)
    [ "$shown" -ge 2 ] && break
    sleep 0.1
  done
  [ "$shown" -ge 2 ] || say "figure 1's button opened no page window"
  quit "$main"
}
opened_from_file_manager() {
  local status=0
  open_from_file_manager || status=$?
  shown file-manager
  return $status
}
check "desktop: a plot file opened from \$HOME shows the main window with its figures" \
  opened_from_file_manager
# From the menu with no file in $HOME, where no run directory is: an empty main window whose
# status bar says that no plot file is open, and no message box.
start_from_menu() {
  as_user "gio launch /usr/share/applications/org.curvista.Curvista.desktop" > "$root/tmp/launch.log" 2>&1 ||
    say "gio launch failed: $(cat "$root/tmp/launch.log")"
  local main
  main=$(wait_window "^CURVISTA \($version\)$") || { say "no empty main window"; return 1; }
  sleep 1
  [ "$(visible_windows)" -eq 1 ] || say "a window besides the main window opened (a message box?)"
  # The status bar read as a user reads it: the window's bottom, enlarged for the OCR.
  import -window "$main" "$root/tmp/menu.png"
  convert "$root/tmp/menu.png" -gravity South -crop 100%x40+0+0 +repage -resize 300% \
    -colorspace Gray "$root/tmp/status.png"
  local status
  status=$(tesseract "$root/tmp/status.png" - 2> /dev/null | tr '\n' ' ')
  echo "$status" | grep "No plot file is open" > /dev/null || say "the status bar reads: $status"
  quit "$main"
}
started_from_menu() {
  local status=0
  start_from_menu || status=$?
  shown menu
  return $status
}
check "desktop: started from the menu with no file, an empty main window says no plot file is open" \
  started_from_menu

# Purged, the package leaves the system as it was before it came; the user's home (their
# settings among it) is not the package's to touch.
find "$root$home" -printf '%y %m %P\n' | sort > "$root/tmp/home-before.txt"
purged() {
  apt_in_root purge curvista
  snapshot > "$root/tmp/after.txt"
  diff "$root/tmp/before.txt" "$root/tmp/after.txt" > "$root/tmp/purge.diff" ||
    say "purged, the system differs from before the install: $(head -20 "$root/tmp/purge.diff")"
  find "$root$home" -printf '%y %m %P\n' | sort | diff "$root/tmp/home-before.txt" - ||
    say "the purge changed the user's home"
  echo "  kept in the user's home: $(cd "$root$home" && find .config -type f 2> /dev/null | tr '\n' ' ')"
}
check "purged, nothing of the package is left but the user's settings" purged

echo "clean install checked in $((SECONDS - start)) s"
if [ ${#failed[@]} -gt 0 ]; then
  echo "failed: ${failed[*]}"
  exit 1
fi
echo "every check of the clean install passed"
