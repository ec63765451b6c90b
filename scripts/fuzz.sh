#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, ASan and UBSan into build/fuzz and runs each one for
# the given number of seconds (default 30), seeded from examples/demo.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(plot_file grfdef config plt_settings pol_settings)

CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCURVISTA_FUZZ=ON -DCURVISTA_WERROR=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build/fuzz

seed() {
  case "$1" in
    plot_file) echo examples/demo/DEMO.PLT tests/fixtures/*.plt ;;
    grfdef) echo examples/demo/GRFDEF.PAR ;;
    config) echo examples/demo/CONFIG.DAT ;;
    plt_settings) echo examples/demo/CONFIGW.PLT ;;
    pol_settings) echo examples/demo/CONFIGW.POL ;;
  esac
}

status=0
for target in "${targets[@]}"; do
  corpus=build/fuzz/corpus/$target
  mkdir -p "$corpus"
  # shellcheck disable=SC2046
  cp $(seed "$target") "$corpus"/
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
