#!/usr/bin/env bash
# Printing for real, through a CUPS server of the test's own: its configuration, spool, logs and
# socket live in a temporary directory, and its one queue (the default of the test's own client
# configuration) hands each job to a small backend that stores the document there. Print All
# Plots runs on a copy of the demo, and the page window of the first figure prints it (in a
# real window under Xvfb). Each printer document must arrive as one PDF with the plots on its
# page. The system's CUPS, /etc/cups, its default printer and $HOME stay as they were.
#   tests/app/cups_print.sh CURVISTA_BINARY DEMO_DIR
set -euo pipefail
binary=$(realpath "$1")
demo=$(realpath "$2")
# The main window's caption carries the version the build gives the program.
version=$("$binary" --version | cut -d" " -f2)

need() {
  [ -x "$1" ] || command -v "$1" > /dev/null || { echo "$1 is missing: install $2"; exit 1; }
}
need /usr/sbin/cupsd cups-daemon
need /usr/sbin/lpadmin cups-client
need lpstat cups-client
need /usr/lib/cups/filter/pdftopdf cups-filters-core-drivers
need pdftoppm poppler-utils
need convert imagemagick
need Xvfb xvfb
need xdotool xdotool
need xdpyinfo x11-utils

# shellcheck source=../../scripts/desktop-session.sh
source "$(dirname "$0")/../../scripts/desktop-session.sh"

# What must not change: the system's CUPS configuration and default printer, the places in
# $HOME where printing or Qt keep things, and the system's own cupsd (the private one runs with
# $t/etc/cupsd.conf and is left out).
outside() {
  find /etc/cups -printf '%p %s %T@ %m %u %g\n' 2> /dev/null | sort
  timeout 20 lpstat -d 2>&1 || true
  find "$HOME" -mindepth 1 -maxdepth 1 -printf '%f\n' 2> /dev/null | sort
  for d in .cups PDF .config .cache .local; do
    find "$HOME/$d" -printf '%p %s %T@\n' 2> /dev/null | sort || true
  done
  pgrep -a -x cupsd | grep -v -F /etc/cupsd.conf || true
}
before=$(outside)
# The client settings changed below, to look outside again as before.
saved=$(declare -p HOME CUPS_SERVER CUPS_SERVERROOT LPDEST PRINTER 2> /dev/null || true)

t=$(mktemp -d)
server=""
cleanup() {
  stop_desktop
  if [ -n "$server" ]; then
    kill "$server" 2> /dev/null || true
    wait "$server" 2> /dev/null || true
  fi
  rm -rf "$t"
}
trap cleanup EXIT
fail() {
  echo "$1"
  if [ -f "$t/log/error_log" ]; then
    echo "--- the private cupsd's error log:"
    tail -n 40 "$t/log/error_log"
  fi
  exit 1
}

mkdir -p "$t"/{etc/ppd,spool/tmp,cache,state,log,bin/backend,printed,client,home,tmp,run,demo}
cp -r "$demo"/. "$t/demo"
ln -s /usr/lib/cups/filter /usr/lib/cups/daemon "$t/bin/"
sock=$t/cups.sock
if [ "$(id -u)" -eq 0 ]; then
  # cupsd runs backends and filters as lp: they must reach the PPD, the spool and the output.
  chmod 0711 "$t"
  chgrp lp "$t/printed"
  chmod 0770 "$t/printed"
  owner="User lp
Group lp
SystemGroup root"
else
  owner="SystemGroup $(id -gn)"
fi
cat > "$t/etc/cups-files.conf" << EOF
ServerRoot $t/etc
ServerBin $t/bin
RequestRoot $t/spool
TempDir $t/spool/tmp
CacheDir $t/cache
StateDir $t/state
ServerKeychain $t/etc/ssl
AccessLog $t/log/access_log
ErrorLog $t/log/error_log
PageLog $t/log/page_log
Printcap $t/state/printcap
$owner
EOF
cat > "$t/etc/cupsd.conf" << EOF
Listen $sock
Browsing No
BrowseLocalProtocols none
DefaultShared No
WebInterface No
DefaultPaperSize None
ErrorPolicy abort-job
LogLevel info
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
EOF
# The device: each job's document as the queue hands it over, one file per job.
cat > "$t/bin/backend/store" << 'EOF'
#!/bin/sh
# Without arguments cupsd asks which devices this backend finds: none, it is named by URI only.
[ $# -eq 0 ] && exit 0
dir=${DEVICE_URI#store:}
cat ${6:+"$6"} > "$dir/.job-$1" && mv "$dir/.job-$1" "$dir/job-$1"
EOF
chmod 0755 "$t/bin/backend/store"
# A PDF printer: pdftopdf prepares the job, the backend receives PDF.
cat > "$t/printer.ppd" << 'EOF'
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "STORE.PPD"
*Manufacturer: "Test"
*Product: "(PDF Store)"
*ModelName: "PDF Store"
*ShortNickName: "PDF Store"
*NickName: "PDF Store"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*TTRasterizer: Type42
*cupsVersion: 2.4
*cupsFilter2: "application/vnd.cups-pdf application/pdf 0 -"
*OpenUI *PageSize/Page Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: Letter
*PageSize Letter/Letter: "<</PageSize[612 792]>>setpagedevice"
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion/Page Region: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: Letter
*PageRegion Letter/Letter: "<</PageSize[612 792]>>setpagedevice"
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: Letter
*ImageableArea Letter/Letter: "0 0 612 792"
*ImageableArea A4/A4: "0 0 595 842"
*DefaultPaperDimension: Letter
*PaperDimension Letter/Letter: "612 792"
*PaperDimension A4/A4: "595 842"
EOF

# cupsd's colour-manager and DNS-SD clients would speak to the system bus: give them none.
DBUS_SYSTEM_BUS_ADDRESS=unix:path=$t/no-bus /usr/sbin/cupsd -f -c "$t/etc/cupsd.conf" \
  -s "$t/etc/cups-files.conf" > "$t/log/cupsd.out" 2>&1 &
server=$!

# From here on every CUPS client (lpadmin, lpstat, the program) talks to the private server and
# reads no client.conf or lpoptions outside the test; the program keeps its files here too.
export CUPS_SERVER=$sock CUPS_SERVERROOT=$t/client HOME=$t/home TMPDIR=$t/tmp
export XDG_RUNTIME_DIR=$t/run DBUS_SESSION_BUS_ADDRESS=unix:path=$t/no-bus
unset LPDEST PRINTER XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_STATE_HOME
chmod 0700 "$t/run"
# lpstat -r answers 0 either way: its words tell.
running() { [ "$(lpstat -r 2> /dev/null)" = "scheduler is running" ]; }
for _ in $(seq 300); do
  running && break
  kill -0 "$server" 2> /dev/null || break
  sleep 0.1
done
running || { cat "$t/log/cupsd.out"; fail "the private cupsd did not start"; }
# lpadmin warns that PPD files are deprecated, every time: show its words only on failure.
/usr/sbin/lpadmin -p CurvistaTest -v "store:$t/printed" -P "$t/printer.ppd" -E \
  2> "$t/log/lpadmin" || { cat "$t/log/lpadmin"; fail "could not add the test queue"; }
# The clients' default destination, in the private client configuration: no server's or
# user's default is set.
printf 'Default CurvistaTest\n' > "$t/client/lpoptions"
[ "$(lpstat -d)" = "system default destination: CurvistaTest" ] ||
  fail "the test queue is not the private clients' default"

# documents N: how many documents the queue has stored, once N are there and it is idle, or
# when waiting longer makes no sense.
documents() {
  for _ in $(seq 300); do
    [ -z "$(lpstat -o)" ] && [ "$(find "$t/printed" -name 'job-*' | wc -l)" -ge "$1" ] && break
    sleep 0.1
  done
  find "$t/printed" -name 'job-*' | wc -l
}

# Printing needs no display, whatever the environment names: a display number no server has
# taken, and a platform that would need it.
no_display=7000
while [ -e "/tmp/.X11-unix/X$no_display" ] ||
  grep -q "/tmp/.X11-unix/X$no_display$" /proc/net/unix; do
  no_display=$((no_display + 1))
done
env -u WAYLAND_DISPLAY DISPLAY=":$no_display" QT_QPA_PLATFORM=xcb \
  "$binary" --workdir "$t/demo" --print-all || fail "Print All Plots failed"
# The demo's ten figures, the fourth a dummy: pages after figures 4 and 8, then the last.
count=$(documents 3)
echo "print-all gave $count documents"
[ "$count" -eq 3 ] || fail "expected 3 printed documents"
# The page window's Print button: one more document.
start_desktop 1280x1024x24 "$t/demo" "$binary"
main=$(wait_window "CURVISTA \($version\)") || fail "the main window did not open"
focus_window "$main"
xdotool key --window "$main" alt+1
sleep 2
page=$(other_window "$main")
[ -n "$page" ] || fail "the page window did not open"
focus_window "$page"
xdotool key alt+p
count=$(documents 4)
echo "with the page window's print, $count documents"
[ "$count" -eq 4 ] || fail "expected a fourth document from the page window"
stop_desktop

for doc in "$t"/printed/job-*; do
  [ "$(head -c 5 "$doc")" = "%PDF-" ] || fail "$(basename "$doc") is not a PDF"
  png=$t/tmp/$(basename "$doc")
  pdftoppm -r 20 -png -singlefile "$doc" "$png" 2> /dev/null ||
    fail "$(basename "$doc") does not render"
  dark=$(convert "$png.png" -colorspace Gray -threshold 50% -negate -format "%[fx:mean]" info:)
  awk -v d="$dark" 'BEGIN { exit !(d > 0.002) }' || fail "$(basename "$doc") has no plots on it"
done

kill "$server"
wait "$server" || true
server=""
pgrep -f "$t" > /dev/null && fail "processes of the private server outlived it"
after=$(
  unset CUPS_SERVER CUPS_SERVERROOT
  eval "$saved"
  outside
)
if [ "$before" != "$after" ]; then
  diff <(echo "$before") <(echo "$after") || true
  fail "printing changed things outside the test"
fi
echo "nothing outside the test changed"
