#!/usr/bin/env bash
# Whole-process times of curvista's headless export beside gnuplot drawing the same points:
# HP-GL of 10^6 and 10^7 points, PDF, PNG and SVG of 10^6, SVG of 10^7, with peak memory, and
# the ratios the goals are set in. Then the 10^7-point exports beside what the machine needs at
# the least: a bare parse of the same file (curvista_bench_tool load), and for SVG that parse
# and a bare write of the same bytes in 256 KB blocks, on the smooth file, the gently noisy one
# and the one whose y is uniform over the window; for the plotter file the parse and a write of
# its bytes, bare and synced to the disk; for the CSV of the values a write of its bytes, bare
# and synced. Then PNG beside PDF of the same noisy files (y uniform
# over the window): 10^5 to 10^7 points, many such figures with one job and one a core, a polar
# figure of chords and 10^4 lines of 100 points, in black and in colour.
# Installs gnuplot-nox when it is missing.
#   bench/export_vs_gnuplot.sh           (CURVISTA_BUILD_DIR: the build tree, default build)
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v gnuplot > /dev/null; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends gnuplot-nox
fi
build=${CURVISTA_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$build" --target curvista curvista_bench_tool curvista_page_bench > /dev/null
tool=$build/bin/curvista_bench_tool
data=$build/bench-data
[ -f "$data/lines/lines_1e4.plt" ] || "$tool" generate "$data"
for dir in "$data" "$data/polar" "$data/lines"; do
  cp examples/demo/CONFIG.DAT examples/demo/CONFIGW.PLT examples/demo/CONFIGW.POL "$dir"/
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Median wall time in seconds and peak memory in MB of three runs: "seconds megabytes".
measure() {
  local runs=()
  for _ in 1 2 3; do
    rm -f "$out"/FIGURE* "$out"/gnuplot.* "$out"/bytes
    /usr/bin/time -f "%e %M" -o "$out/time.txt" "$@" > /dev/null 2>&1
    runs+=("$(cat "$out/time.txt")")
  done
  printf '%s\n' "${runs[@]}" | sort -n | sed -n 2p | awk '{printf "%s %.0f", $1, $2 / 1024}'
}

ours() { # FORMAT FILE [OPTIONS]: FILE's figure 1, or with OPTIONS as they say, from FILE's folder
  local format=$1 dir file=$data/$2.plt
  dir=$(dirname "$file")
  shift 2
  [ $# -gt 0 ] || set -- --figure 1
  local paper=(--paper letter)
  [ "$format" != csv ] || paper=() # the values are not drawn
  measure "$build/bin/curvista" --workdir "$dir" --plot-file "$file" \
    --export "$format" "${paper[@]}" --output "$out" "$@"
}

theirs() { # TERMINAL EXTENSION FILE
  measure gnuplot -e "set terminal $1; set output '$out/gnuplot.$2'; set datafile separator ',';
    plot '$data/$3.plt' every ::7 using 1:2 with lines notitle"
}

printf '%-20s %10s %10s %8s %8s %8s   %s\n' "output" "ours s" "gnuplot s" "ratio" "ours MB" "gp MB" "goal"
row() { # LABEL OURS THEIRS GOAL
  read -r os om <<< "$2"
  read -r ts tm <<< "$3"
  awk -v l="$1" -v os="$os" -v ts="$ts" -v om="$om" -v tm="$tm" -v g="$4" \
    'BEGIN { printf "%-20s %10.2f %10.2f %8.2f %8d %8d   %s\n", l, os, ts, os / ts, om, tm, g }'
}
h6=$(ours hpgl one_line_1e6)
h7=$(ours hpgl one_line_1e7)
hpgl7_bytes=$(stat -c %s "$out/FIGURE1.HP")
row "HP-GL 10^6" "$h6" "$(theirs hpgl hp one_line_1e6)" "ratio <= 0.4"
row "HP-GL 10^7" "$h7" "$(theirs hpgl hp one_line_1e7)" "ratio <= 0.3, <= 140 MB"
row "PDF 10^6" "$(ours pdf one_line_1e6)" "$(theirs pdfcairo pdf one_line_1e6)" "ratio <= 0.5"
row "PNG 10^6" "$(ours png one_line_1e6)" "$(theirs pngcairo png one_line_1e6)" "ratio <= 0.2"
row "SVG 10^6" "$(ours svg one_line_1e6)" "$(theirs svg svg one_line_1e6)" "ratio <= 1"
declare -A svg7
for file in one_line_1e7 gentle_1e7 noisy_1e7; do
  svg7[$file]=$(ours svg "$file")
  svg7[$file.bytes]=$(stat -c %s "$out/FIGURE1.svg")
done
row "SVG 10^7" "${svg7[one_line_1e7]}" "$(theirs svg svg one_line_1e7)" "ratio <= 0.3"
row "SVG gentle 10^7" "${svg7[gentle_1e7]}" "$(theirs svg svg gentle_1e7)" "ratio <= 0.3"
awk -v a="${h6%% *}" -v b="${h7%% *}" \
  'BEGIN { printf "%-20s %10.2f %43s\n", "HP-GL 10^7 / 10^6", b / a, "goal <= 12" }'

echo
printf '%-28s %8s %8s %8s %8s   %s\n' "10^7 points" "ours s" "floor s" "ratio" "ours MB" "goal"
floor_row() { # LABEL OURS FLOOR_SECONDS GOAL
  read -r os om <<< "$2"
  awk -v l="$1" -v os="$os" -v fs="$3" -v om="$om" -v g="$4" \
    'BEGIN { printf "%-28s %8.2f %8.2f %8.2f %8d   %s\n", l, os, fs, os / fs, om, g }'
}
# The vector outputs' peak memory: 8 bytes a point and 60 MB.
memory="<= $((8 * 10 ** 7 / 10 ** 6 + 60)) MB"
declare -A kind=([one_line_1e7]="smooth" [gentle_1e7]="gentle" [noisy_1e7]="noisy")
for file in one_line_1e7 gentle_1e7 noisy_1e7; do
  k=${kind[$file]}
  bytes=${svg7[$file.bytes]}
  read -r ps pm <<< "$(measure "$tool" load "$data/$file.plt" 1)"
  read -r ws _ <<< "$(measure "$tool" write "$out/bytes" "$bytes")"
  printf '%-28s %8.2f %8s %8s %8d   %s\n' "parse, $k" "$ps" "" "" "$pm" "floor of PDF, PNG"
  printf '%-28s %8.2f %8s %8s %8s   %s\n' "write $(awk -v b="$bytes" 'BEGIN { printf "%.1f", b / 1e6 }') MB, $k" \
    "$ws" "" "" "" "the SVG's bytes"
  floor_row "PDF / parse, $k" "$(ours pdf "$file")" "$ps" "ratio <= 1.5"
  floor_row "PNG / parse, $k" "$(ours png "$file")" "$ps" "ratio <= 1.5"
  floor_row "SVG / parse + write, $k" "${svg7[$file]}" "$(awk -v a="$ps" -v b="$ws" 'BEGIN { print a + b }')" \
    "ratio <= 2, $memory"
  if [ "$file" = one_line_1e7 ]; then
    # The plotter file's bytes are fixed; ours is on the disk when the program ends, so the
    # like-for-like floor syncs them too.
    read -r hw _ <<< "$(measure "$tool" write "$out/bytes" "$hpgl7_bytes")"
    read -r hs _ <<< "$(measure "$tool" write-synced "$out/bytes" "$hpgl7_bytes")"
    printf '%-28s %8.2f %8s %8s %8s   %s\n' "write $(awk -v b="$hpgl7_bytes" 'BEGIN { printf "%.0f", b / 1e6 }') MB, synced $hs" \
      "$hw" "" "" "" "the plotter file's bytes"
    floor_row "HP-GL / parse + write" "$h7" "$(awk -v a="$ps" -v b="$hw" 'BEGIN { print a + b }')" \
      "ratio <= 1.3"
    floor_row "HP-GL / parse + synced" "$h7" "$(awk -v a="$ps" -v b="$hs" 'BEGIN { print a + b }')" \
      "ratio <= 1.3 (like for like)"
  fi
  # The values as CSV beside a bare write of the same bytes, and the same synced (ours is on the
  # disk when the program ends): the whole run, its scan of the file included, parses nothing.
  csv=$(ours csv "$file")
  csv_bytes=$(stat -c %s "$out/FIGURE1.csv")
  read -r cw _ <<< "$(measure "$tool" write "$out/bytes" "$csv_bytes")"
  read -r cs _ <<< "$(measure "$tool" write-synced "$out/bytes" "$csv_bytes")"
  printf '%-28s %8.2f %8s %8s %8s   %s\n' "write $(awk -v b="$csv_bytes" 'BEGIN { printf "%.0f", b / 1e6 }') MB, synced $cs" \
    "$cw" "" "" "" "the CSV's bytes, $k"
  floor_row "CSV / write, $k" "$csv" "$cw" "ratio <= 1.5"
  floor_row "CSV / synced write, $k" "$csv" "$cs" "ratio <= 1.5 (like for like)"
done

# A symbol at each of 10^6 points: the line with an open circle (code 2) and symbol skipping 0,
# beside gnuplot's linespoints with its open circle, and the page window opened and resized.
symbols=$data/symbols
mkdir -p "$symbols"
cp examples/demo/CONFIG.DAT examples/demo/CONFIGW.POL "$symbols"/
ln -sf "$(realpath "$data/one_line_1e6.plt")" "$symbols/one_line_1e6.plt"
sed 's/^1, 1, 1, 0, Line 1/1, 1, 1, 2, Line 1/' "$data/GRFDEF.PAR" > "$symbols/GRFDEF.PAR"
awk 'skip { print "0"; skip = 0; next } /^SYMBOL SKIPPING/ { skip = 1 } { print }' \
  examples/demo/CONFIGW.PLT > "$symbols/CONFIGW.PLT"
symbols_ours() { # FORMAT
  measure "$build/bin/curvista" --workdir "$symbols" --plot-file "$symbols/one_line_1e6.plt" \
    --export "$1" --figure 1 --paper letter --output "$out"
}
symbols_theirs() { # TERMINAL EXTENSION
  measure gnuplot -e "set terminal $1; set output '$out/gnuplot.$2'; set datafile separator ',';
    plot '$symbols/one_line_1e6.plt' every ::7 using 1:2 with linespoints pt 6 notitle"
}
echo
printf '%-20s %10s %10s %8s %8s %8s   %s\n' "symbols, 10^6" "ours s" "gnuplot s" "ratio" "ours MB" "gp MB" "goal"
memory="<= $((8 + 60)) MB"
row "PNG symbols" "$(symbols_ours png)" "$(symbols_theirs pngcairo png)" "ratio <= 0.1, $memory"
row "PDF symbols" "$(symbols_ours pdf)" "$(symbols_theirs pdfcairo pdf)" "ratio <= 0.1, $memory"
row "SVG symbols" "$(symbols_ours svg)" "$(symbols_theirs svg svg)" "ratio <= 0.5, $memory"
row "HP-GL symbols" "$(symbols_ours hpgl)" "$(symbols_theirs hpgl hp)" "ratio <= 0.3"
# The same symbols beside the line alone, in bytes: a symbol on the unit of the one before is
# written once, so smooth data gives one for each unit the line passes; a noisy line and one
# with y uniform over the window have few such points.
printf '%-20s %12s %12s %8s   %s\n' "symbols / line" "symbols MB" "line MB" "ratio" "goal"
for file in one_line_1e6 gentle_1e6 noisy_1e6; do
  ln -sf "$(realpath "$data/$file.plt")" "$symbols/$file.plt"
  for format in svg pdf; do
    bytes=()
    for dir in "$symbols" "$data"; do
      rm -f "$out"/FIGURE*
      "$build/bin/curvista" --workdir "$dir" --plot-file "$dir/$file.plt" --export "$format" \
        --figure 1 --paper letter --output "$out" > /dev/null 2>&1
      bytes+=("$(stat -c %s "$out"/FIGURE1.*)")
    done
    awk -v l="$format $file" -v s="${bytes[0]}" -v n="${bytes[1]}" \
      'BEGIN { printf "%-20s %12.1f %12.1f %8.1f   %s\n", l, s / 1e6, n / 1e6, s / n, "ratio <= 10" }'
  done
done
read -r _ open_s _ resize_s _ exact_s <<< "$(QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} \
  "$build/bin/curvista_page_bench" "$symbols" "$symbols/one_line_1e6.plt" 2> /dev/null)"
printf '%-20s %10s %10s %10s   %s\n' "page window symbols" "open $open_s" "resize $resize_s" \
  "exact $exact_s" "open < 1 s, resize < 0.5 s (exact: after the 0.25 s pause)"

# PNG beside PDF of the same figures, y uniform over the window: the raster page drawn as fast
# as the PDF page is written.
echo
printf '%-36s %8s %8s %8s   %s\n' "PNG beside PDF, noisy" "PNG s" "PDF s" "ratio" "goal"
png_pdf() { # LABEL FILE [OPTIONS]
  local label=$1 file=$2 png pdf
  shift 2
  read -r png _ <<< "$(ours png "$file" "$@")"
  read -r pdf _ <<< "$(ours pdf "$file" "$@")"
  awk -v l="$label" -v a="$png" -v b="$pdf" \
    'BEGIN { printf "%-36s %8.2f %8.2f %8.2f   ratio <= 2\n", l, a, b, a / b }'
}
cores=$(nproc)
for colour in "" --colour; do
  k=black
  [ -n "$colour" ] && k=colour
  for n in 1e5 1e6 1e7; do
    png_pdf "10^${n#1e} points, $k" "noisy_$n" --figure 1 $colour
  done
  png_pdf "64 x 10^5 points, --jobs 1, $k" many_noisy_1e5 --jobs 1 $colour
  png_pdf "64 x 10^5 points, --jobs $cores, $k" many_noisy_1e5 --jobs "$cores" $colour
  png_pdf "polar, 10^6 chords, $k" polar/polar_noisy_1e6 --figure 1 $colour
  png_pdf "10^4 lines of 100 points, $k" lines/lines_1e4 --figure 1 $colour
done
