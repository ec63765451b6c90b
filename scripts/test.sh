#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds, and runs every test: the CTest suite (headless),
# the export and output tests again under ThreadSanitizer, the formatting check, the Debian
# package (built, checked, installed on a clean Debian 12 in a temporary root) and each fuzz
# target for 30 seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure)
scripts/tsan.sh
git ls-files -- '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
scripts/package.sh
scripts/clean-install-check.sh
scripts/fuzz.sh 30
