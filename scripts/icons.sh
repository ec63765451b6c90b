#!/usr/bin/env bash
# Makes the icon's pictures in packaging/icons from packaging/curvista.svg: the sizes the
# desktop's icon theme and the program's windows use. Needs rsvg-convert (librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/.."
for size in 16 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" packaging/curvista.svg -o "packaging/icons/curvista-$size.png"
done
