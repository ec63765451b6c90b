#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ and
# runs the whole CTest suite there, offscreen: every test program, and every program a test
# starts, is the sanitized build. Any report fails, whatever the test made of the program's exit
# status; the reports are printed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
# With clang, as the fuzz targets: GCC's runtime writes UndefinedBehaviorSanitizer's reports to
# stderr whatever log_path says, where a test that throws stderr away would lose them.
CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCURVISTA_ASAN_UBSAN=ON -DCURVISTA_WERROR=ON > /dev/null
cmake --build build-asan
reports=$PWD/build-asan/asan-reports
rm -rf "$reports"
mkdir -p "$reports"
# Reports go to files of their own: many tests throw a program's stderr away or expect its exit
# status 1, which a report would otherwise hide among. Leaks are looked for, with the whole stack
# of each allocation (the fast unwinder stops in libraries built without frame pointers), so that
# tests/lsan.supp can pass what Qt's libraries keep to the end by the Qt function that keeps it.
common="halt_on_error=1 log_path=$reports/report"
export ASAN_OPTIONS="$common detect_leaks=1 fast_unwind_on_malloc=0"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp print_suppressions=0"
export UBSAN_OPTIONS="$common print_stacktrace=1"
status=0
(cd build-asan && QT_QPA_PLATFORM=offscreen ctest -j8 --output-on-failure) || status=1
if [ -n "$(ls -A "$reports")" ]; then
  cat "$reports"/*
  echo "AddressSanitizer or UndefinedBehaviorSanitizer reported the above"
  status=1
fi
exit $status
