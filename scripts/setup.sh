#!/usr/bin/env bash
# Installs what building, running and testing need on Debian 12, when it is missing.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config           # build
  qt6-base-dev libgl-dev                     # Qt 6 Widgets, PrintSupport
  libfast-float-dev                          # number parsing
  libcli11-dev help2man                      # the command line and its manual page
  zlib1g-dev libpng-dev                      # the PDF page's compression, the PNG page
  libharfbuzz-dev libfontconfig-dev          # the fonts a PDF embeds: found and subset
  fonts-liberation                           # metric-compatible office fonts for printing
  libgtest-dev libbenchmark-dev              # tests and benchmarks
  hp2xx poppler-utils qpdf ghostscript       # independent readers of our HP-GL and PDF
  python3 xclip parallel                     # the CSV read back, the clipboard, many runs at once
  xvfb xauth xdotool imagemagick x11-utils   # the desktop program in a real window
  tesseract-ocr tesseract-ocr-eng           # its texts read off the screen
  cups cups-daemon cups-client cups-filters-core-drivers  # printing for real, to a private cupsd
  clang libclang-rt-14-dev clang-format      # fuzzing, the sanitizer build and formatting
  llvm                                       # llvm-symbolizer: the sanitizers' stacks by name
  build-essential debhelper devscripts lintian  # the Debian package: built, checked
  desktop-file-utils appstream librsvg2-bin  # its desktop files
  debootstrap                                # a clean Debian 12 to install the package on
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2> /dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo > /dev/null ||
      { echo "installing them needs root: run this as root, or install sudo"; exit 1; }
    sudo=sudo
  fi
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
