#!/usr/bin/env bash
# Builds the program and the export, output and reading test programs with ThreadSanitizer into
# build-tsan/ and runs the export, output, figure queue and long-line reading tests there (the
# threaded export with --jobs > 1 among them, and every program they start); any report fails, whatever the test
# made of the program's exit status. tests/tsan.supp passes what Qt's own libraries do.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCURVISTA_TSAN=ON \
  -DCURVISTA_WERROR=ON > /dev/null
cmake --build build-tsan --target curvista curvista_app_tests curvista_render_tests \
  curvista_data_tests
reports=$PWD/build-tsan/tsan-reports
rm -rf "$reports"
mkdir -p "$reports"
status=0
# The sanitizer's runtime writes a file of its own before the program starts, which a file size
# limit of 0 forbids: the tests of that limit run in the normal build only.
not_here='^CommandLineTest\.(OutputThatCannotBeWrittenIsAFailure|EveryFaultHasItsExitStatus)$'
(cd build-tsan &&
  TSAN_OPTIONS="halt_on_error=1 log_path=$reports/report suppressions=$PWD/../tests/tsan.supp" \
    QT_QPA_PLATFORM=offscreen ctest -j8 --output-on-failure \
    -R '^(FiguresInPlaceTest|ExportTest|CommandLineTest|PrintAllTest|OutputFileTest|BlockThreadTest|BandedStrokesTest|PdfCanvasTest|PlotterFileTest|ReadFigureTextsTest|ScanPlotFileTest|WorkerThreadsTest)\.|^(output_faults|csv_export_read_back)$' \
    -E "$not_here") ||
  status=1
if [ -n "$(ls -A "$reports")" ]; then
  cat "$reports"/*
  echo "ThreadSanitizer reported the above"
  status=1
fi
exit $status
