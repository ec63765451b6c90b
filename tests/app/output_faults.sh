#!/usr/bin/env bash
# What every output does when writing goes wrong: a full disk, a symbolic link planted where a
# temporary file might be, several runs into one directory at once, and a signal in the middle
# of a write. Each file must be written whole or not at all, an existing file must stay as it
# was, nothing of ours may be left behind, and a failure must be reported with the system's
# reason and exit status 1.
# Each case runs on both paths of temporary files: unnamed files, and named ones, as on a file
# system without unnamed files (NO_UNNAMED_FILES, a library preloaded to refuse them).
#   tests/app/output_faults.sh CURVISTA_BINARY DEMO_DIR NO_UNNAMED_FILES
set -uo pipefail
binary=$(realpath "$1")
demo=$(realpath "$2")
no_unnamed=$(realpath "$3")
# PATHS: how each run is started, on one path of temporary files and on the other.
paths=(unnamed named)
launcher() { # launcher PATH: sets `launch`, the command that starts a program on that path
  launch=(env)
  [ "$1" = named ] && launch=(env "LD_PRELOAD=$no_unnamed")
  return 0
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# paper FORMAT: the paper option of FORMAT; the values (csv) are not drawn and take none.
paper() {
  [ "$1" = csv ] || echo "--paper letter"
}
# out DIR FORMAT [ARGS...]: figure 1 of the demo in FORMAT (print-all: the pages) into DIR.
out() {
  local dir=$1 format=$2
  shift 2
  if [ "$format" = print-all ]; then
    "$binary" --workdir "$demo" --print-all --paper letter --output "$dir" "$@"
  else
    # shellcheck disable=SC2046
    "$binary" --workdir "$demo" --export "$format" --figure 1 $(paper "$format") --output "$dir" "$@"
  fi
}
name_of() {
  case "$1" in
    hpgl) echo FIGURE1.HP ;;
    print-all) echo PAGE1.pdf ;;
    *) echo "FIGURE1.$1" ;;
  esac
}
formats=(hpgl pdf svg png csv print-all)

# A good file of each kind to stand as the existing one.
mkdir -p "$work/good"
for format in "${formats[@]}"; do
  out "$work/good" "$format" || fail "$format: the reference output failed"
done

# --- A full disk: a small tmpfs of our own in a private mount namespace when we may mount,
# else a file size limit (the program then sees EFBIG; SIGXFSZ is ignored so that it does).
full_disk_case() {
  local format=$1 name dir
  name=$(name_of "$format")
  dir="$work/full-$format"
  mkdir -p "$dir"
  if [ "$(id -u)" -eq 0 ] && unshare --mount true 2> /dev/null; then
    reason="No space left on device"
    # The namespace ends with the shell in it, and with it the mount.
    unshare --mount --propagation private bash -c '
      dir=$1 format=$2 name=$3 good=$4 binary=$5 demo=$6 paper=$7
      mount -t tmpfs -o size=96k tmpfs "$dir" || exit 99
      cp "$good/$name" "$dir/$name"
      head -c 200000 /dev/zero > "$dir/filler" 2> /dev/null
      if [ "$format" = print-all ]; then
        "$binary" --workdir "$demo" --print-all --paper letter --output "$dir"
      else
        "$binary" --workdir "$demo" --export "$format" --figure 1 $paper --output "$dir"
      fi > /dev/null 2> "$dir.err"
      status=$?
      rm -f "$dir/filler"
      ls -A "$dir" > "$dir.list"
      cp "$dir/$name" "$dir.kept" 2> /dev/null
      exit $status' _ "$dir" "$format" "$name" "$work/good" "$binary" "$demo" "$(paper "$format")"
    status=$?
  else
    reason="File too large"
    cp "$work/good/$name" "$dir/$name"
    (
      trap '' XFSZ
      # 4 KiB blocks on Linux: 32 KiB of new file at most, less than any drawn output here; the
      # values of figure 1 are less, and may not be written at all.
      if [ "$format" = csv ]; then ulimit -f 0; else ulimit -f 8; fi
      out "$dir" "$format" > /dev/null 2> "$dir.err"
    )
    status=$?
    ls -A "$dir" > "$dir.list"
    cp "$dir/$name" "$dir.kept"
  fi
  [ "$status" -eq 1 ] || fail "full disk, $format: exit status $status, not 1"
  grep -q "$reason" "$dir.err" || fail "full disk, $format: no \"$reason\" in: $(cat "$dir.err")"
  cmp -s "$dir.kept" "$work/good/$name" || fail "full disk, $format: the old $name was changed"
  [ "$(cat "$dir.list")" = "$name" ] || fail "full disk, $format: left $(tr '\n' ' ' < "$dir.list")"
}
for format in "${formats[@]}"; do
  full_disk_case "$format"
done

# --- A planted symbolic link where a fixed temporary name would be: nothing follows it.
for format in "${formats[@]}"; do
  name=$(name_of "$format")
  dir="$work/planted-$format"
  mkdir -p "$dir"
  echo "victim" > "$work/victim-$format"
  for suffix in .part .tmp .new '~'; do
    ln -s "$work/victim-$format" "$dir/$name$suffix"
  done
  out "$dir" "$format" > /dev/null 2>&1 || fail "planted link, $format: the export failed"
  [ "$(cat "$work/victim-$format")" = victim ] || fail "planted link, $format: the target was written"
  [ -f "$dir/$name" ] && [ ! -L "$dir/$name" ] || fail "planted link, $format: $name is no plain file"
  cmp -s "$dir/$name" "$work/good/$name" || [ "$format" != hpgl ] ||
    fail "planted link, $format: $name differs from the reference"
done

# --- Something planted at the output's own name: replaced as a move replaces it, never
# followed, opened or written.
plant() { # plant WHAT NAME ELSEWHERE
  case "$1" in
    link) ln -s "$3/file" "$2" ;;
    dangling) ln -s "$3/missing" "$2" ;;
    fifo) mkfifo "$2" ;;
    device) mknod "$2" c 1 3 ;; # the numbers of /dev/null, in our own directory
  esac
}
planted=(link dangling fifo)
[ "$(id -u)" -eq 0 ] && planted+=(device)
for path in "${paths[@]}"; do
  for what in "${planted[@]}"; do
    for format in hpgl pdf print-all; do
      name=$(name_of "$format")
      case_dir="$work/at-name-$path-$what-$format"
      mkdir -p "$case_dir/out" "$case_dir/elsewhere"
      echo old > "$case_dir/elsewhere/file"
      plant "$what" "$case_dir/out/$name" "$case_dir/elsewhere"
      label="$what at the name, $format, $path temporaries"
      launcher "$path"
      if [ "$format" = print-all ]; then
        set -- --print-all
      else
        set -- --export "$format" --figure 1
      fi
      timeout 60 "${launch[@]}" "$binary" --workdir "$demo" "$@" --paper letter \
        --output "$case_dir/out" > /dev/null 2>&1 || fail "$label: the export failed"
      [ -f "$case_dir/out/$name" ] && [ ! -L "$case_dir/out/$name" ] || fail "$label: no plain file"
      [ "$(cat "$case_dir/elsewhere/file")" = old ] || fail "$label: the link's target was written"
      [ "$(ls -A "$case_dir/elsewhere")" = file ] || fail "$label: made $(ls -A "$case_dir/elsewhere")"
      [ "$format" = print-all ] || [ "$(ls -A "$case_dir/out")" = "$name" ] ||
        fail "$label: left $(ls -A "$case_dir/out" | tr '\n' ' ')"
    done
  done
done

# --- Four runs into one directory at once: all succeed, every file whole.
for format in hpgl pdf svg png csv; do
  dir="$work/parallel-$format"
  mkdir -p "$dir"
  pids=()
  for _ in 1 2 3 4; do
    # shellcheck disable=SC2046
    "$binary" --workdir "$demo" --export "$format" $(paper "$format") --output "$dir" 2> /dev/null &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do
    wait "$pid" || fail "parallel, $format: a run failed"
  done
  # shellcheck disable=SC2046
  "$binary" --workdir "$demo" --export "$format" $(paper "$format") --output "$work/serial-$format"
  for file in "$work/serial-$format"/*; do
    base=$(basename "$file")
    case "$format" in
      hpgl | png | svg | csv) cmp -s "$file" "$dir/$base" || fail "parallel, $format: $base is not whole" ;;
      pdf) tail -c 6 "$dir/$base" | grep -q '%%EOF' || fail "parallel, pdf: $base is not whole" ;;
    esac
  done
  [ "$(ls -A "$dir" | wc -l)" -eq "$(ls -A "$work/serial-$format" | wc -l)" ] ||
    fail "parallel, $format: stray files: $(ls -A "$dir" | tr '\n' ' ')"
done

# --- A signal in the middle of writing a big figure: the run ends with that signal, leaves
# no temporary file and the old file as it was.
big="$work/big"
mkdir -p "$big"
cp "$demo/CONFIG.DAT" "$demo/CONFIGW.PLT" "$demo/CONFIGW.POL" "$big/"
{
  for _ in $(seq 15); do printf 'comment\r\n'; done
  printf '1\r\nFigure 1\r\nPolar, IFAUTO\r\n0, 1\r\nLimits\r\n0, 1, 0, 1\r\nMajors\r\n5, 5\r\n'
  printf 'c\r\nc\r\nc\r\n1\r\nRows\r\n1, 1, 1, 0, Line 1\r\n'
} > "$big/GRFDEF.PAR"
awk 'BEGIN {
  printf "Big\r\nLegend\r\nY\r\nX\r\nA big figure\r\nLINES, 1\r\nPOINTS, 4000000\r\n"
  for (i = 0; i < 4000000; i++) printf "%d, %.4f\r\n", i, sin(i / 1000.0) + (i % 7) / 100.0
}' > "$big/DEMO.PLT"
for case in {unnamed,named}:{TERM,INT,HUP,PIPE,USR1}; do
  path=${case%%:*} signal=${case#*:}
  for format in hpgl pdf; do
    dir="$work/signal-$path-$signal-$format"
    mkdir -p "$dir"
    name=$(name_of "$format")
    echo "old" > "$dir/$name"
    # A shell starts background jobs with SIGINT ignored; perl gives the program the default.
    launcher "$path"
    "${launch[@]}" perl -e '$SIG{INT} = "DEFAULT"; $SIG{PIPE} = "DEFAULT"; exec @ARGV' \
      "$binary" --workdir "$big" --export "$format" --figure 1 --paper letter --output "$dir" \
      2> /dev/null &
    pid=$!
    # Until the run is writing its output, and a moment more: it writes for about 0.2 s.
    for _ in $(seq 500); do
      ls -l "/proc/$pid/fd" 2> /dev/null | grep -q "$dir" && break
      sleep 0.01
    done
    sleep 0.02
    kill -"$signal" "$pid" 2> /dev/null
    wait "$pid"
    status=$?
    expected=$((128 + $(kill -l "$signal")))
    label="SIG$signal, $format, $path temporaries"
    [ "$status" -eq "$expected" ] || fail "$label: exit status $status, not $expected"
    [ "$(ls -A "$dir")" = "$name" ] || fail "$label: left $(ls -A "$dir" | tr '\n' ' ')"
    [ "$(cat "$dir/$name")" = old ] || fail "$label: the old file was changed"
  done
done

# --- The plot file rewritten while it is read: the figure is neither the old nor the new one,
# so nothing is written and the run says why.
cp "$big/DEMO.PLT" "$work/big-original.plt"
sed 's/^Big\r$/New\r/' "$big/DEMO.PLT" > "$work/big-rewritten.plt"
dir="$work/rewritten"
mkdir -p "$dir"
"$binary" --workdir "$big" --export svg --figure 1 --paper letter --output "$dir" \
  2> "$work/rewritten.err" &
pid=$!
for _ in $(seq 400); do
  ls -l "/proc/$pid/fd" 2> /dev/null | grep -q "DEMO.PLT" && break
  sleep 0.005
done
dd if="$work/big-rewritten.plt" of="$big/DEMO.PLT" conv=notrunc status=none
wait "$pid"
status=$?
if grep -q "changed since it was read" "$work/rewritten.err"; then
  [ "$status" -eq 1 ] || fail "rewritten plot file: exit status $status, not 1"
  [ -z "$(ls -A "$dir")" ] || fail "rewritten plot file: wrote $(ls -A "$dir")"
elif [ "$status" -eq 0 ]; then
  # Read whole before the rewrite began: then it must be the old figure, whole.
  grep -q ">Big<" "$dir/FIGURE1.svg" || fail "rewritten plot file: a mixed figure was written"
else
  fail "rewritten plot file: status $status: $(cat "$work/rewritten.err")"
fi
cp "$work/big-original.plt" "$big/DEMO.PLT"

# --- A signal while many jobs make files: none is left. The jobs keep making temporary files
# while the handler removes them; on the named path each is a name in the directory.
many="$work/many"
mkdir -p "$many"
cp "$demo/CONFIG.DAT" "$demo/CONFIGW.PLT" "$demo/CONFIGW.POL" "$many/"
awk -v n=20000 'BEGIN {
  for (i = 1; i <= 15; i++) printf "comment %d\r\n", i
  printf "%d\r\n", n
  for (f = 1; f <= n; f++)
    printf "Figure %d\r\nPolar, IFAUTO\r\n0, 1\r\nLimits\r\n0, 1, 0, 1\r\nMajors\r\n5, 5\r\nc\r\nc\r\nc\r\n1\r\nRows\r\n1, 1, 1, 0, Line 1\r\n", f
}' > "$many/GRFDEF.PAR"
awk -v n=20000 'BEGIN {
  for (f = 1; f <= n; f++) {
    printf "Figure %d\r\nLegend\r\nY\r\nX\r\nFigure %d\r\nLINES, 1\r\nPOINTS, 20\r\n", f, f
    for (i = 0; i < 20; i++) printf "%d, %d\r\n", i, (i * f) % 17
  }
}' > "$many/DEMO.PLT"
for path in "${paths[@]}"; do
  for format in hpgl pdf; do
    dir="$work/many-$path-$format"
    mkdir -p "$dir"
    launcher "$path"
    "${launch[@]}" "$binary" --workdir "$many" --export "$format" --jobs 8 --output "$dir" \
      > /dev/null 2>&1 &
    pid=$!
    for _ in $(seq 200); do
      [ "$(ls -A "$dir" | head -50 | wc -l)" -ge 50 ] && break
      sleep 0.02
    done
    kill -TERM "$pid" 2> /dev/null
    wait "$pid"
    left=$(ls -A "$dir" | grep -c -E '\.[A-Za-z0-9]{12}$')
    [ "$left" -eq 0 ] || fail "SIGTERM among many jobs, $format, $path temporaries: $left left"
  done
done

if [ "$failures" -gt 0 ]; then
  echo "$failures output faults"
  exit 1
fi
echo "every output fault handled"
