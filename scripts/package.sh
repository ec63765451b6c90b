#!/usr/bin/env bash
# Builds the Debian package of the program into build/ (scripts/build.sh first), checks it with
# lintian (no error allowed), and tries it out unpacked in a temporary root: the installed
# program's --version and an export of the demo.
#   scripts/package.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
(cd build && cpack -G DEB > /dev/null)
deb=$(ls build/curvista_*.deb)
echo "built $deb"
lintian --fail-on error "$deb" || { echo "lintian found errors in $deb"; exit 1; }
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
version=$("$root/usr/bin/curvista" --version)
echo "installed: $version"
[ "$version" = "curvista $(sed -n 's/^project(curvista VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)" ] ||
  { echo "the installed program reports the wrong version"; exit 1; }
(cd "$root" && usr/bin/curvista --workdir "$OLDPWD/examples/demo" --export png --figure 1 \
  --paper letter --output "$root/out")
[ -s "$root/out/FIGURE1.png" ] || { echo "the installed program exported nothing"; exit 1; }
echo "the installed program exports the demo"
