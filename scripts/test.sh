#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds, and runs every test: the CTest suite (headless),
# the whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer, the export and
# output tests again under ThreadSanitizer, the formatting check, the Debian package (built,
# checked, built again to find the same bytes, installed on a clean Debian 12 in a temporary
# root) and each fuzz target for 30 seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
# The sanitizer build and its suite run beside the next steps, in a session of their own (so
# that a failure before them ends them all) and into a log that is shown when they fail.
asan_log=$PWD/build/asan.log
setsid --wait scripts/asan.sh > "$asan_log" 2>&1 &
asan=$!
trap 'kill -- -$asan 2> /dev/null || true' EXIT
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure)
scripts/tsan.sh
git ls-files -- '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
asan_status=0
wait $asan || asan_status=$?
trap - EXIT
if [ $asan_status -ne 0 ]; then
  # What failed and why: the log less the build's progress and the tests that passed.
  grep -v -E '^\[[0-9]+/[0-9]+\] |Passed +[0-9.]+ sec$|^ +Start +[0-9]+: ' "$asan_log"
  echo "scripts/asan.sh failed with status $asan_status (the whole log: $asan_log)"
  exit 1
fi
echo "scripts/asan.sh: $(grep -E '^[0-9]+% tests passed' "$asan_log"), no sanitizer report"
scripts/package.sh
scripts/reproducible-check.sh build/package
scripts/clean-install-check.sh
scripts/fuzz.sh 30
