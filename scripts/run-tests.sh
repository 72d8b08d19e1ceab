#!/usr/bin/env bash
# Runs every test of one built configuration (default: "default"), as many at a time as
# the machine has cores; each window test starts an X server of its own (Xvfb) and the
# others run without a display. Further arguments go to ctest (say -R <pattern> or
# -L console).
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
shift || true
unset DISPLAY WAYLAND_DISPLAY
ctest --preset "$preset" --parallel "$(nproc)" "$@"
