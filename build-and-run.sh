#!/usr/bin/env bash
# Installs what is missing, builds Reelkeep and starts it; the program finds its
# program folder (build/program) by its own path.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
exec build/program/Reelkeep "$@"
