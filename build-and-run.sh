#!/usr/bin/env bash
# Installs what is missing, with the default players vlc and smplayer, builds Reelkeep
# (the programs and the files beside them, not the tests) and starts it; the program
# finds its program folder (build/program) by its own path.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh --players
scripts/build.sh default program_folder
exec build/program/Reelkeep "$@"
