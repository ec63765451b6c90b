#!/usr/bin/env bash
# Measures the readers against the machine: ScanPlotFile beside `wc -l` on the same file,
# LoadFigure in points a second beside a bare from_chars loop, the peak memory of a load,
# `curvista --list` of the 10^7-point file beside `wc -l` and of the demo and of a file of 10^4
# figures, the export of 10^3 and 10^4 figures of 100 points (HP-GL and PDF, one job and one a
# core), and the page window on 10^6 points, on gently noisy 10^7 points and on 10^7 points
# whose y is uniform over the window (opening, the picture after a resize and the exact drawing
# after it, offscreen). Prints one table.
#   bench/run.sh            (CURVISTA_BUILD_DIR: the build tree, default build; the data files
#                            are written once into its bench-data)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${CURVISTA_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$build" --target curvista curvista_bench curvista_bench_tool curvista_page_bench > /dev/null
data=$build/bench-data
if [ ! -f "$data/lines/lines_1e4.plt" ]; then
  echo "writing the benchmark files into $data ..."
  "$build"/bin/curvista_bench_tool generate "$data"
fi
cp examples/demo/CONFIG.DAT examples/demo/CONFIGW.PLT examples/demo/CONFIGW.POL "$data"/
big=$data/one_line_1e7.plt
curvista=$build/bin/curvista
cores=$(nproc)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

best_of() { # best wall time in seconds of N runs of a command
  local runs=$1; shift
  local best=""
  for _ in $(seq "$runs"); do
    local t0 t1
    rm -rf "$out/figures"
    t0=$(date +%s.%N); "$@" > /dev/null; t1=$(date +%s.%N)
    best=$(echo "$t0 $t1 $best" | awk '{d=$2-$1; if ($3=="" || d<$3) print d; else print $3}')
  done
  echo "$best"
}

cat "$big" "$data"/many_figures_1e*.plt > /dev/null # warm the cache
bytes=$(stat -c %s "$big")
wc_s=$(best_of 9 wc -l "$big")

csv=$(CURVISTA_BENCH_DIR=$data "$build"/bin/curvista_bench --benchmark_format=csv \
  --benchmark_min_time=1 2> /dev/null)
field() { # benchmark name, column number (6 bytes/s, 7 items/s)
  echo "$csv" | awk -F, -v n="\"$1\"" -v c="$2" '$1==n {print $c}'
}
scan_bps=$(field "BM_ScanPlotFile/one_line_1e7" 6)
load_pps=$(field "BM_LoadFigure/one_line_1e7" 7)
base_pps=$(field "BM_FromCharsBaseline/one_line_1e7" 7)
rss_kb=$("$build"/bin/curvista_bench_tool load "$big" 1 | awk '{print $4}')
points=10000000
list_big_s=$(best_of 9 "$curvista" --workdir "$data" --plot-file "$big" --list)
list_demo_s=$(best_of 9 "$curvista" --workdir examples/demo --list)
list_s=$(best_of 5 "$curvista" --workdir "$data" --plot-file "$data/many_figures_1e4.plt" --list)
# Exports of many figures: seconds for FORMAT FIGURES JOBS (one run for the long ones).
export_s() {
  local runs=3
  [ "$1" = pdf ] && [ "$2" = 1e4 ] && [ "$3" = 1 ] && runs=1
  best_of "$runs" "$curvista" --workdir "$data" --plot-file "$data/many_figures_$2.plt" \
    --export "$1" --paper letter --jobs "$3" --output "$out/figures"
}
hp3_1=$(export_s hpgl 1e3 1); hp4_1=$(export_s hpgl 1e4 1)
hp3_n=$(export_s hpgl 1e3 "$cores"); hp4_n=$(export_s hpgl 1e4 "$cores")
pdf3_1=$(export_s pdf 1e3 1); pdf4_1=$(export_s pdf 1e4 1)
pdf3_n=$(export_s pdf 1e3 "$cores"); pdf4_n=$(export_s pdf 1e4 "$cores")
read -r _ open_s _ resize_s _ exact_s <<< "$("$build"/bin/curvista_page_bench "$data" "$data/one_line_1e6.plt")"
read -r _ open7_s _ resize7_s _ exact7_s <<< "$("$build"/bin/curvista_page_bench "$data" "$data/gentle_1e7.plt")"
read -r _ openn_s _ resizen_s _ exactn_s <<< "$("$build"/bin/curvista_page_bench "$data" "$data/noisy_1e7.plt")"

awk -v open_s="$open_s" -v resize_s="$resize_s" -v exact_s="$exact_s" -v open7_s="$open7_s" \
    -v resize7_s="$resize7_s" -v exact7_s="$exact7_s" -v openn_s="$openn_s" \
    -v resizen_s="$resizen_s" -v exactn_s="$exactn_s" -v bytes="$bytes" -v wc_s="$wc_s" -v scan_bps="$scan_bps" -v load_pps="$load_pps" \
    -v base_pps="$base_pps" -v rss_kb="$rss_kb" -v points="$points" -v list_s="$list_s" \
    -v list_big_s="$list_big_s" -v list_demo_s="$list_demo_s" -v cores="$cores" \
    -v hp3_1="$hp3_1" -v hp4_1="$hp4_1" -v hp3_n="$hp3_n" -v hp4_n="$hp4_n" \
    -v pdf3_1="$pdf3_1" -v pdf4_1="$pdf4_1" -v pdf3_n="$pdf3_n" -v pdf4_n="$pdf4_n" 'BEGIN {
  wc_bps = bytes / wc_s
  printf "%-50s %14s %14s %8s   %s\n", "measure (10^7-point file: " int(bytes/1e6) " MB; " cores " cores)", "value", "reference", "ratio", "goal"
  printf "%-50s %11.0f MB/s %11.0f MB/s %8.2f   >= 0.5 of wc -l\n", "ScanPlotFile vs wc -l", scan_bps/1e6, wc_bps/1e6, scan_bps/wc_bps
  printf "%-50s %12.2f M/s %12.2f M/s %8.2f   >= 12 M points/s\n", "LoadFigure points vs bare from_chars loop", load_pps/1e6, base_pps/1e6, load_pps/base_pps
  limit_mb = (8 * points) / 1e6 + 40
  printf "%-50s %14.1f %14.1f %8.2f   <= 8 B/point + 40 MB\n", "peak memory of the load, MB", rss_kb/1024*1.048576, limit_mb, (rss_kb*1024/1e6)/limit_mb
  printf "%-50s %13.3fs %13.3fs %8.2f   <= 2 x wc -l\n", "curvista --list, 10^7 points vs wc -l", list_big_s, wc_s, list_big_s/wc_s
  printf "%-50s %13.3fs %13.3fs %8.2f   < 30 ms\n", "curvista --list, the demo", list_demo_s, 0.030, list_demo_s/0.030
  printf "%-50s %13.3fs %13.3fs %8.2f   < 0.25 s\n", "curvista --list, 10^4 figures", list_s, 0.25, list_s/0.25
  printf "%-50s %13.3fs %13.3fs %8.2f   <= 10 x 10^3 figures\n", "--export hpgl, 10^4 vs 10^3 figures, --jobs 1", hp4_1, hp3_1, hp4_1/hp3_1
  printf "%-50s %13.3fs %13.3fs %8.2f   <= 2 s\n", "--export hpgl, 10^4 figures, --jobs 1", hp4_1, 2, hp4_1/2
  printf "%-50s %13.3fs %13.3fs %8.2f   speed-up\n", "--export hpgl, 10^3 figures, --jobs " cores " vs 1", hp3_n, hp3_1, hp3_1/hp3_n
  printf "%-50s %13.3fs %13.3fs %8.2f   speed-up\n", "--export hpgl, 10^4 figures, --jobs " cores " vs 1", hp4_n, hp4_1, hp4_1/hp4_n
  printf "%-50s %13.3fs %13.3fs %8.2f   <= 10 x 10^3 figures\n", "--export pdf, 10^4 vs 10^3 figures, --jobs 1", pdf4_1, pdf3_1, pdf4_1/pdf3_1
  printf "%-50s %13.3fs %13.3fs %8.2f   >= %.1f (0.6 x cores)\n", "--export pdf, 10^3 figures, --jobs " cores " vs 1", pdf3_n, pdf3_1, pdf3_1/pdf3_n, 0.6*cores
  printf "%-50s %13.3fs %13.3fs %8.2f   >= %.1f (0.6 x cores)\n", "--export pdf, 10^4 figures, --jobs " cores " vs 1", pdf4_n, pdf4_1, pdf4_1/pdf4_n, 0.6*cores
  printf "%-50s %13.3fs %13.3fs %8.2f   < 1 s\n", "page window opens, 10^6 points", open_s, 1, open_s/1
  printf "%-50s %13.3fs %13.3fs %8.2f   < 0.5 s\n", "page window resize redraw", resize_s, 0.5, resize_s/0.5
  printf "%-50s %13.3fs %13s %8s   (after the 0.25 s pause)\n", "  exact drawing shown", exact_s, "", ""
  printf "%-50s %13.3fs %13.3fs %8.2f   < 1 s\n", "page window opens, gentle 10^7 points", open7_s, 1, open7_s/1
  printf "%-50s %13.3fs %13.3fs %8.2f   < 0.3 s\n", "page window resize picture, gentle 10^7", resize7_s, 0.3, resize7_s/0.3
  printf "%-50s %13.3fs %13s %8s   (after the 0.25 s pause)\n", "  exact drawing shown", exact7_s, "", ""
  printf "%-50s %13.3fs %13.3fs %8.2f   < 1 s\n", "page window opens, noisy 10^7 points", openn_s, 1, openn_s/1
  printf "%-50s %13.3fs %13.3fs %8.2f   < 0.3 s\n", "page window resize picture, noisy 10^7", resizen_s, 0.3, resizen_s/0.3
  printf "%-50s %13.3fs %13s %8s   (after the 0.25 s pause)\n", "  exact drawing shown", exactn_s, "", ""
}'
