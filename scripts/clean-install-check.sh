#!/usr/bin/env bash
# Installs the Debian package the way a user does, on a clean Debian 12 made for the purpose in
# a temporary directory (debootstrap, minimal base): apt install ./curvista_*.deb fetches what it
# depends on, and the installed system then has the menu entry, the icon, the MIME type,
# `man curvista`, a program that exports the demo with its texts drawn, and a desktop program
# that opens the demo in a window (on an Xvfb display of this machine). Needs root and Debian's
# package archive; it changes nothing outside its temporary directory.
#   scripts/clean-install-check.sh [DEB]     (default: the one scripts/package.sh built)
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=desktop-session.sh
source scripts/desktop-session.sh
deb=$(realpath "${1:-$(ls build/curvista_*.deb)}")
[ "$(id -u)" -eq 0 ] || { echo "run as root: the clean system is a chroot"; exit 1; }
for tool in debootstrap Xvfb xdpyinfo xdotool convert; do
  command -v "$tool" > /dev/null || { echo "$tool is missing (scripts/setup.sh installs it)"; exit 1; }
done
root=$(mktemp -d)
chmod 755 "$root" # apt fetches as its own user
cleanup() {
  stop_desktop
  for m in tmp/.X11-unix dev/pts dev proc; do
    mountpoint -q "$root/$m" && umount -l "$root/$m"
  done
  rm -rf --one-file-system "$root"
}
trap cleanup EXIT
echo "== a clean Debian 12 in $root"
debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian > "$root.log" 2>&1 ||
  { tail -20 "$root.log"; rm -f "$root.log"; exit 1; }
rm -f "$root.log"
cp /etc/resolv.conf "$root/etc/resolv.conf"
cat > "$root/etc/apt/sources.list" << 'EOF'
deb http://deb.debian.org/debian bookworm main
deb http://deb.debian.org/debian bookworm-updates main
deb http://deb.debian.org/debian-security bookworm-security main
EOF
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }
in_root apt-get update -q > /dev/null
# man-db only to read the manual as a user would; everything else comes from the package.
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q man-db > /dev/null
cp "$deb" "$root/tmp/"
echo "== apt install ./$(basename "$deb")"
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "/tmp/$(basename "$deb")" \
  > "$root/tmp/apt.log" 2>&1 || { tail -30 "$root/tmp/apt.log"; exit 1; }

fail() { echo "$1"; exit 1; }
for file in usr/share/applications/curvista.desktop usr/share/icons/hicolor/scalable/apps/curvista.svg \
  usr/share/icons/hicolor/48x48/apps/curvista.png usr/share/metainfo/org.curvista.Curvista.metainfo.xml \
  usr/share/mime/packages/curvista.xml; do
  [ -f "$root/$file" ] || fail "the installed system has no /$file"
done
echo "menu entry, icons, metadata and MIME type installed"
in_root man -P cat curvista 2> /dev/null | grep -q -- "--export" || fail "man curvista shows no manual"
echo "man curvista shows the manual"
in_root fc-match Arial | grep -q "Liberation Sans" || fail "Arial is not drawn in Liberation Sans"
echo "the fonts it recommends are installed"
version=$(in_root curvista --version)
echo "installed: $version"

mkdir "$root/tmp/demo" "$root/tmp/out"
cp examples/demo/* "$root/tmp/demo/"
in_root env QT_QPA_PLATFORM=offscreen curvista --workdir /tmp/demo --export png --figure 1 \
  --paper letter --output /tmp/out || fail "the installed program could not export the demo"
# The title band of the page: without a font the page would hold the frame and the data only.
ink=$(convert "$root/tmp/out/FIGURE1.png" -crop 100%x12%+0+0 -threshold 50% -negate \
  -format "%[fx:mean]" info:)
awk -v i="$ink" 'BEGIN { exit !(i > 0.001) }' || fail "the exported page has no titles: no font?"
echo "the installed program exports the demo with its titles"

# The desktop program on a display of this machine, its socket handed into the clean system.
start_xvfb 1280x1024x24 || fail "no Xvfb display for the desktop program"
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
(chroot "$root" env -i PATH=/usr/bin:/bin HOME=/root LANG=C.UTF-8 DISPLAY="$DISPLAY" \
  sh -c 'cd /tmp/demo && exec curvista' > /dev/null 2>&1 &)
window=
for _ in $(seq 100); do
  window=$(xdotool search --name "^CURVISTA \(${version#curvista }\) - DEMO.PLT$" 2> /dev/null | tail -n 1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || fail "the installed desktop program opened no window on the demo"
pid=$(xdotool getwindowpid "$window" 2> /dev/null || true)
[ -z "$pid" ] || kill "$pid" 2> /dev/null || true
echo "the installed desktop program opens the demo"
