#!/usr/bin/env bash
# Many run directories exported at once by GNU parallel, as a study's runs are: 50 generated
# run directories, one of them with a point that is no number. Every good run writes its
# FIGURE1.csv (its own values) and FIGURE1.pdf, the bad one writes nothing and says why, and
# parallel's job log holds each run's exit status. Nothing is written to $HOME. Skips (77) when
# parallel is missing.
#   tests/app/parallel_runs.sh CURVISTA_BINARY DEMO_DIR
set -euo pipefail
binary=$(realpath "$1")
demo=$(realpath "$2")
command -v parallel > /dev/null ||
  { echo "GNU parallel is not installed (Debian package parallel): skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A home of its own, empty, which must stay so; parallel keeps its own files elsewhere.
export HOME=$work/home PARALLEL_HOME=$work/parallel
mkdir "$HOME" "$PARALLEL_HOME"
unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME
runs=50 bad=17
for n in $(seq "$runs"); do
  dir=$work/runs/run$n
  mkdir -p "$dir"
  cp "$demo"/CONFIG.DAT "$demo"/CONFIGW.PLT "$demo"/CONFIGW.POL "$dir"/
  {
    for _ in $(seq 15); do printf 'c\r\n'; done
    printf '1\r\nc\r\nc\r\n0, 1\r\nc\r\n0, 1, 0, 1\r\nc\r\n5, 5\r\nc\r\nc\r\nc\r\n1\r\nc\r\n'
    printf '1, 1, 1, 0, Run %s\r\n' "$n"
  } > "$dir/GRFDEF.PAR"
  {
    printf 'Run %s\r\n\r\nY\r\nX\r\nCase %s\r\nLINES, 1\r\nLINE 1, 3\r\n' "$n" "$n"
    printf '0, %s.25D-1\r\n1, -%s\r\n' "$n" "$n"
    if [ "$n" -eq "$bad" ]; then printf '2, x\r\n'; else printf '2, 0.%s\r\n' "$n"; fi
  } > "$dir/DEMO.PLT"
done

cd "$work"
for format in csv pdf; do
  status=0
  parallel --joblog "$work/$format.log" "$binary" --export "$format" --workdir {} \
    ::: runs/* 2> "$work/$format.err" || status=$?
  # parallel's own status is the number of failed jobs.
  [ "$status" -eq 1 ] || { echo "$format: parallel's status $status, not 1 failed job"; exit 1; }
  awk -v bad="runs/run$bad" 'NR > 1 {
      dir = $NF
      expected = dir == bad ? 1 : 0
      if ($7 != expected) { print FILENAME ": " dir " exit status " $7 ", not " expected; failed = 1 }
      seen++
    } END { if (seen != 50) { print FILENAME ": " seen " jobs, not 50"; failed = 1 } exit failed }' \
    "$work/$format.log"
  grep -qF "Run-time error 13: Type mismatch (DEMO.PLT, line 10): \"x\" read as a number." \
    "$work/$format.err" || { echo "$format: no message for the bad run: $(cat "$work/$format.err")"; exit 1; }
done
for n in $(seq "$runs"); do
  dir=$work/runs/run$n
  if [ "$n" -eq "$bad" ]; then
    [ -z "$(ls "$dir"/FIGURE* 2> /dev/null)" ] || { echo "the bad run wrote $(ls "$dir"/FIGURE*)"; exit 1; }
    continue
  fi
  printf 'Run %s x,Run %s y\r\n0,%s.25E-1\r\n1,-%s\r\n2,0.%s\r\n' "$n" "$n" "$n" "$n" "$n" > "$work/expected.csv"
  cmp -s "$dir/FIGURE1.csv" "$work/expected.csv" || { echo "run $n: FIGURE1.csv is not its values"; exit 1; }
  [ "$(head -c 5 "$dir/FIGURE1.pdf")" = "%PDF-" ] && tail -c 6 "$dir/FIGURE1.pdf" | grep -q '%%EOF' ||
    { echo "run $n: FIGURE1.pdf is not a whole PDF"; exit 1; }
done
[ -z "$(ls -A "$HOME")" ] || { echo "the runs wrote into \$HOME: $(find "$HOME" | head)"; exit 1; }
echo "$((runs - 1)) runs exported by parallel, the bad one refused, nothing in \$HOME"
