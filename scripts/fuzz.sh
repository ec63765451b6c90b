#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, ASan and UBSan into build/fuzz and runs each one for
# the given number of seconds (default 30), seeded from examples/demo.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(plot_file grfdef config plt_settings pol_settings draw)

CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCURVISTA_FUZZ=ON -DCURVISTA_WERROR=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build/fuzz

# Puts a target's seed inputs into its corpus directory.
seed() {
  local demo=examples/demo
  case "$1" in
    plot_file) cp $demo/DEMO.PLT tests/fixtures/*.plt "$2" ;;
    grfdef) cp $demo/GRFDEF.PAR "$2" ;;
    config) cp $demo/CONFIG.DAT "$2" ;;
    plt_settings) cp $demo/CONFIGW.PLT "$2" ;;
    pol_settings) cp $demo/CONFIGW.POL "$2" ;;
    draw)
      # The four files joined by the separator line Fuzz_draw.cpp splits the input at.
      {
        cat $demo/DEMO.PLT
        for file in GRFDEF.PAR CONFIGW.PLT CONFIGW.POL; do
          printf '%%%%CURVISTA-NEXT-FILE%%%%\n'
          cat $demo/$file
        done
      } > "$2/demo" ;;
  esac
}

status=0
for target in "${targets[@]}"; do
  corpus=build/fuzz/corpus/$target
  mkdir -p "$corpus"
  seed "$target" "$corpus"
  echo "== fuzz_$target for ${seconds}s"
  if ! build/fuzz/bin/fuzz_$target "$corpus" -dict=fuzz/readers.dict -max_total_time="$seconds" \
      -rss_limit_mb=1024 -malloc_limit_mb=1024 -timeout=10 -print_final_stats=1 \
      -artifact_prefix=build/fuzz/ 2> build/fuzz/$target.log; then
    tail -n 40 build/fuzz/$target.log
    status=1
  fi
  grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb|Done [0-9]+ runs' build/fuzz/$target.log || true
done
exit $status
