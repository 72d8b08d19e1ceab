#!/usr/bin/env bash
# Configures and builds one configuration of CMakePresets.json (default: "default",
# into build/; "sanitize" builds into build-sanitize/). The program folder is
# <build folder>/program. Further arguments name the targets to build (say
# program_folder: the programs and the files beside them, without tests and
# benchmarks); without them everything is built. REELKEEP_WARNINGS_AS_ERRORS=ON (CI
# sets it) stops the build at the first compiler warning.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
shift || true
options=()
if [ -n "${REELKEEP_WARNINGS_AS_ERRORS:-}" ]; then
  options+=("-DREELKEEP_WARNINGS_AS_ERRORS=${REELKEEP_WARNINGS_AS_ERRORS}")
fi
targets=()
if [ $# -gt 0 ]; then
  targets=(--target "$@")
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
cmake --preset "$preset" "${options[@]}" > "$log" 2>&1 || { cat "$log"; exit 1; }
cmake --build --preset "$preset" -j"$(nproc)" "${targets[@]}"
