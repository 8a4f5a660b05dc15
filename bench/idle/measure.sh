#!/usr/bin/env bash
# CPU of one core that the game's window takes while it shows the map and
# nothing happens, as a percentage: the game starts in a window with a new
# player, settles for two seconds, and its processor time is read over the
# next five. Needs a display (bench/run gives it one with xvfb-run).
#   bench/idle/measure.sh GAME ASSETS [SECONDS]
set -euo pipefail
game=${1:?usage: measure.sh GAME ASSETS [SECONDS]}
assets=${2:?usage: measure.sh GAME ASSETS [SECONDS]}
seconds=${3:-5}
work=$(mktemp -d)
"$game" --assets "$assets" --writable "$work/save" >/dev/null 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -rf "$work"' EXIT
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
sleep 2
before=$(ticks)
sleep "$seconds"
after=$(ticks)
peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
hz=$(getconf CLK_TCK)
awk -v t="$((after - before))" -v hz="$hz" -v s="$seconds" 'BEGIN {printf "idle_cpu_percent %.1f\n", 100 * t / (hz * s)}'
echo "window_peak_kib $peak"
