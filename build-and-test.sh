#!/usr/bin/env bash
# Installs what is missing, then builds and tests both configurations: the normal
# build (build/, with the benchmarks) and the one under AddressSanitizer and
# UndefinedBehaviorSanitizer (build-sanitize/). The window tests run under Xvfb.
#   ./build-and-test.sh                      both configurations, every test
#   ./build-and-test.sh sanitize [ctest args]  one configuration ("default" or "sanitize")
set -euo pipefail
cd "$(dirname "$0")"
presets=(default sanitize)
if [ $# -gt 0 ] && { [ "$1" = default ] || [ "$1" = sanitize ]; }; then
  presets=("$1")
  shift
fi
scripts/install-deps.sh
for preset in "${presets[@]}"; do
  start=$SECONDS
  scripts/build.sh "$preset"
  built=$SECONDS
  scripts/run-tests.sh "$preset" "$@"
  echo "== $preset: built in $((built - start)) s, tested in $((SECONDS - built)) s"
done
