#!/usr/bin/env bash
# Installs what is missing, builds Reelkeep and starts it from its program folder.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
if [ -x build/program/Reelkeep ]; then
  cd build/program
  exec ./Reelkeep "$@"
fi
echo "Built everything into build/program (Framepick is build/program/cores/Framepick)."
echo "The main window is not built yet; it comes in a later step."
