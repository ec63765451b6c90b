#!/usr/bin/env bash
# The export of 10^4 figures of 100 points with one job a core (HP-GL and PDF), into an empty
# directory and over the files of the run before, beside the floor of putting the same files
# in place with the same guarantees: as many plain processes as jobs, each writing its share of
# the files one after the other, each whole under a new name, synced, then renamed over its
# name (curvista_bench_tool place). Also the export with one job, and for the plotter files
# beside one such process (one run: it is long). Best of three runs each, as the disk is shared
# with whatever else the machine does. Prints one table.
#   bench/export_in_place.sh      (CURVISTA_BUILD_DIR: the build tree, default build; JOBS: the
#                                  jobs and processes, default the cores)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${CURVISTA_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$build" --target curvista curvista_bench_tool > /dev/null
tool=$build/bin/curvista_bench_tool
data=$build/bench-data
[ -f "$data/many_figures_1e4.plt" ] || "$tool" generate "$data"
cp examples/demo/CONFIG.DAT examples/demo/CONFIGW.PLT examples/demo/CONFIGW.POL "$data"/
jobs=${JOBS:-$(nproc)}
# On the build tree's file system, where the exports of the other benchmarks go too.
out=$(mktemp -d -p "$build")
trap 'rm -rf "$out"' EXIT

seconds() { # wall time of a command in seconds
  local t0 t1
  t0=$(date +%s.%N)
  "$@" > /dev/null
  t1=$(date +%s.%N)
  echo "$t0 $t1" | awk '{print $2 - $1}'
}
least() { sort -g | head -1; }

export_run() { # FORMAT JOBS DIR
  "$build/bin/curvista" --workdir "$data" --plot-file "$data/many_figures_1e4.plt" \
    --export "$1" --paper letter --jobs "$2" --output "$3"
}

printf '%-52s %9s %9s %7s\n' "10^4 figures ($jobs jobs; seconds)" export floor ratio
for format in hpgl pdf; do
  export_run "$format" 1 "$out/files" # the files the floor writes
  empty=() over=() floor_empty=() floor_over=() one=()
  for _ in 1 2 3; do
    rm -rf "$out/export" "$out/floor"
    empty+=("$(seconds export_run "$format" "$jobs" "$out/export")")
    over+=("$(seconds export_run "$format" "$jobs" "$out/export")")
    floor_empty+=("$("$tool" place "$out/files" "$out/floor" "$jobs")")
    floor_over+=("$("$tool" place "$out/files" "$out/floor" "$jobs")")
    rm -rf "$out/export"
    one+=("$(seconds export_run "$format" 1 "$out/export")")
  done
  e=$(printf '%s\n' "${empty[@]}" | least)
  o=$(printf '%s\n' "${over[@]}" | least)
  fe=$(printf '%s\n' "${floor_empty[@]}" | least)
  fo=$(printf '%s\n' "${floor_over[@]}" | least)
  j1=$(printf '%s\n' "${one[@]}" | least)
  f1=""
  if [ "$format" = hpgl ]; then
    rm -rf "$out/floor"
    f1=$("$tool" place "$out/files" "$out/floor" 1)
  fi
  awk -v f="$format" -v e="$e" -v o="$o" -v fe="$fe" -v fo="$fo" -v j1="$j1" -v f1="$f1" 'BEGIN {
    printf "%-52s %9.3f %9.3f %7.2f\n", "--export " f ", into an empty directory", e, fe, e / fe
    printf "%-52s %9.3f %9.3f %7.2f\n", "--export " f ", over the files of the run before", o, fo, o / fo
    if (f1 != "")
      printf "%-52s %9.3f %9.3f %7.2f   (the floor: 1 process)\n", "--export " f ", --jobs 1, empty", j1, f1, j1 / f1
    else
      printf "%-52s %9.3f %9s %7s\n", "--export " f ", --jobs 1, empty", j1, "", ""
  }'
  rm -rf "$out/files"
done
