#!/usr/bin/env bash
# Start-up time to the first frame, as a whole-process figure: the game starts
# headless, builds its first screen, runs one frame and quits. Prints the
# wall-clock seconds and peak memory of each of a few runs.
#   bench/startup/measure.sh BUILD_DIR [RUNS]
set -euo pipefail
build=${1:?usage: measure.sh BUILD_DIR [RUNS]}
runs=${2:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'wait 1\nquit\n' > "$work/first-frame.txt"
for i in $(seq "$runs"); do
  rm -rf "$work/save"
  /usr/bin/time -f "run $i: %e s, %M KiB peak" \
    "$build/game/candytrail" --headless --script "$work/first-frame.txt" \
    --writable "$work/save" --assets "$build/assets" 2>&1 >/dev/null | grep '^run'
done
