#!/usr/bin/env bash
# Runs a command on an Xvfb screen of its own (a free display, chosen by the server), with Qt's
# X platform, and ends the server after it. Without Xvfb the test is skipped (status 77).
#   tests/ui/under_xvfb.sh WIDTHxHEIGHTxDEPTH COMMAND [ARGUMENT...]
set -uo pipefail
command -v Xvfb > /dev/null || { echo "Xvfb is not installed"; exit 77; }
# shellcheck source=../../scripts/desktop-session.sh
source "$(dirname "$0")/../../scripts/desktop-session.sh"
size=$1
shift
start_xvfb "$size" || exit 1
trap stop_desktop EXIT
QT_QPA_PLATFORM=xcb "$@"
