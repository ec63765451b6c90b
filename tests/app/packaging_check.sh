#!/usr/bin/env bash
# The files an installation gives the desktop: the desktop entry and the AppStream metadata
# pass their validators, and the manual page names exactly the options --help names.
#   tests/app/packaging_check.sh CURVISTA_BINARY SOURCE_DIR METAINFO
set -euo pipefail
binary=$1 source=$2 metainfo=$3
command -v desktop-file-validate > /dev/null ||
  { echo "desktop-file-validate is missing: install desktop-file-utils"; exit 1; }
command -v appstreamcli > /dev/null || { echo "appstreamcli is missing: install appstream"; exit 1; }
desktop-file-validate "$source/packaging/curvista.desktop"
appstreamcli validate --no-net "$metainfo"
options() { grep -o -- '--[a-z][a-z-]*' | sort -u; }
help=$("$binary" --help | options)
manual=$(sed 's/\\-/-/g' "$source/packaging/curvista.1" | options)
if [ "$help" != "$manual" ]; then
  echo "the manual page and --help name different options:"
  diff <(echo "$help") <(echo "$manual") || true
  exit 1
fi
echo "desktop entry, metadata and manual page agree"
