#!/usr/bin/env bash
# Runs every test of one built configuration (default: "default") under Xvfb; further
# arguments go to ctest (say -R <pattern> or -L console).
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
shift || true
xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --preset "$preset" --parallel "$(nproc)" "$@"
