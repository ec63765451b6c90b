#!/usr/bin/env bash
# Whole-process times of curvista's headless export beside gnuplot drawing the same points:
# HP-GL of 10^6 and 10^7 points, PDF, PNG and SVG of 10^6, with peak memory, and the ratios
# the goals are set in. Installs gnuplot-nox when it is missing.
#   bench/export_vs_gnuplot.sh
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v gnuplot > /dev/null; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends gnuplot-nox
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build --target curvista curvista_bench_tool > /dev/null
data=build/bench-data
[ -f "$data/one_line_1e7.plt" ] || build/bin/curvista_bench_tool generate "$data"
cp examples/demo/CONFIG.DAT examples/demo/CONFIGW.PLT examples/demo/CONFIGW.POL "$data"/
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Median wall time in seconds and peak memory in MB of three runs: "seconds megabytes".
measure() {
  local runs=()
  for _ in 1 2 3; do
    rm -f "$out"/FIGURE* "$out"/gnuplot.*
    /usr/bin/time -f "%e %M" -o "$out/time.txt" "$@" > /dev/null 2>&1
    runs+=("$(cat "$out/time.txt")")
  done
  printf '%s\n' "${runs[@]}" | sort -n | sed -n 2p | awk '{printf "%s %.0f", $1, $2 / 1024}'
}

ours() { # FORMAT POINTS
  measure build/bin/curvista --workdir "$data" --plot-file "$data/one_line_$2.plt" \
    --export "$1" --figure 1 --paper letter --output "$out"
}

theirs() { # TERMINAL EXTENSION POINTS
  measure gnuplot -e "set terminal $1; set output '$out/gnuplot.$2'; set datafile separator ',';
    plot '$data/one_line_$3.plt' every ::7 using 1:2 with lines notitle"
}

printf '%-20s %10s %10s %8s %8s %8s   %s\n' "output" "ours s" "gnuplot s" "ratio" "ours MB" "gp MB" "goal"
row() { # LABEL OURS THEIRS GOAL
  read -r os om <<< "$2"
  read -r ts tm <<< "$3"
  awk -v l="$1" -v os="$os" -v ts="$ts" -v om="$om" -v tm="$tm" -v g="$4" \
    'BEGIN { printf "%-20s %10.2f %10.2f %8.2f %8d %8d   %s\n", l, os, ts, os / ts, om, tm, g }'
}
h6=$(ours hpgl 1e6)
h7=$(ours hpgl 1e7)
row "HP-GL 10^6" "$h6" "$(theirs hpgl hp 1e6)" "ratio <= 0.4"
row "HP-GL 10^7" "$h7" "$(theirs hpgl hp 1e7)" "ratio <= 0.3, <= 140 MB"
row "PDF 10^6" "$(ours pdf 1e6)" "$(theirs pdfcairo pdf 1e6)" "ratio <= 0.5"
row "PNG 10^6" "$(ours png 1e6)" "$(theirs pngcairo png 1e6)" "ratio <= 0.2"
row "SVG 10^6" "$(ours svg 1e6)" "$(theirs svg svg 1e6)" "ratio <= 1"
awk -v a="${h6%% *}" -v b="${h7%% *}" \
  'BEGIN { printf "%-20s %10.2f %43s\n", "HP-GL 10^7 / 10^6", b / a, "goal <= 12" }'
