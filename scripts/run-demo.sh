#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds, and starts the desktop program on the bundled
# example.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
exec build/bin/curvista --workdir examples/demo
