#!/usr/bin/env bash
# The files an installation gives the desktop and the help: the desktop entry and the AppStream
# metadata pass their validators; the manual page made from --help has an entry for every option
# --help names and no formatting fault; --help fits in 100 columns, and the README's command-line
# block is exactly it.
#   tests/app/packaging_check.sh CURVISTA_BINARY SOURCE_DIR METAINFO MANUAL
set -euo pipefail
binary=$1 source=$2 metainfo=$3 manual=$4
command -v desktop-file-validate > /dev/null ||
  { echo "desktop-file-validate is missing: install desktop-file-utils"; exit 1; }
command -v appstreamcli > /dev/null || { echo "appstreamcli is missing: install appstream"; exit 1; }
desktop-file-validate "$source/packaging/org.curvista.Curvista.desktop"
appstreamcli validate --no-net "$metainfo"
help=$("$binary" --help)
options() { grep -o -- '--[a-z][a-z-]*' | sort -u; }
entries=$(grep -A1 '^\.TP' "$manual" | sed 's/\\-/-/g' | options)
if [ "$(echo "$help" | options)" != "$entries" ]; then
  echo "the manual page has no entry for some options of --help:"
  diff <(echo "$help" | options) <(echo "$entries") || true
  exit 1
fi
faults=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$manual" 2>&1 > /dev/null)
[ -z "$faults" ] || { echo "the manual page has formatting faults: $faults"; exit 1; }
wide=$(echo "$help" | awk 'length($0) > 100')
[ -z "$wide" ] || { echo "lines of --help wider than 100 columns:"; echo "$wide"; exit 1; }
readme=$(awk '/^## Command line/ { section = 1 } section && /^```$/ { if (inside) exit; inside = 1; next }
  inside' "$source/README.md")
if [ "$readme" != "$help" ]; then
  echo "the README's command-line block is not the --help text:"
  diff <(echo "$help") <(echo "$readme") || true
  exit 1
fi
echo "desktop entry, metadata, manual page, help and README agree"
