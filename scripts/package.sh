#!/usr/bin/env bash
# Builds the Debian package as a Debian maintainer does (scripts/build-package.sh: the source
# package and dpkg-buildpackage on a fresh copy of the tree) into build/package/, after the same
# set-up as the test command; checks it with lintian --pedantic (no error or warning allowed,
# every override says why in debian/), checks the program's hardening, and tries it out
# unpacked in a temporary root: the installed program's --version and an export of the demo
# the package installs. Needs no root once scripts/setup.sh has installed what it needs.
#   scripts/package.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
out=build/package
rm -rf "$out"
start=$SECONDS
scripts/build-package.sh "$out"
deb=$(ls "$out"/curvista_*.deb)
echo "built $deb in $((SECONDS - start)) s"
status=0
lintian --pedantic --info --fail-on error,warning "$out"/curvista_*.changes > "$out/lintian.txt" 2>&1 ||
  status=$?
grep -v '^running with root privileges' "$out/lintian.txt" || true
[ "$status" -eq 0 ] || { echo "lintian found errors or warnings in $out"; exit 1; }
echo "lintian --pedantic: no error, no warning"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
# Debian 12's dpkg-buildflags, hardening=+all: PIE, stack protector, fortify, RELRO, BIND_NOW;
# control-flow protection is not among them before Debian 13.
hardening-check --nocfprotection "$root/usr/bin/curvista" | sed 's/^/  /'
version=$("$root/usr/bin/curvista" --version)
echo "installed: $version"
[ "$version" = "curvista $(sed -n 's/^project(curvista VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)" ] ||
  { echo "the installed program reports the wrong version"; exit 1; }
"$root/usr/bin/curvista" --workdir "$root/usr/share/doc/curvista/examples/demo" --export png \
  --figure 1 --paper letter --output "$root/out"
[ -s "$root/out/FIGURE1.png" ] || { echo "the installed program exported nothing"; exit 1; }
echo "the installed program exports the demo it installs"
