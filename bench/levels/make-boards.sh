#!/usr/bin/env bash
# Makes the benchmark boards of bench/levels/boards again, with the programs of the given
# build: the generated 10 x 10 and 12 x 12 sets from sets.txt with the level tool, then
# the one-away and open sets from their seeds with levels_boards (the shipped set is a
# copy of assets/data/Map, kept as it was when it was frozen). The generated sets are only
# worth making again at the commit that sets.txt names: the figures measure the committed
# boards. The one-away and open sets come out the same from the same seeds on every
# machine.
#   bench/levels/make-boards.sh BUILD_DIR [--generated]
set -euo pipefail
build=${1:?usage: make-boards.sh BUILD_DIR [--generated]}
boards=$(cd "$(dirname "$0")/boards" && pwd)
if [[ ${2:-} == --generated ]]; then
  grep -v '^#' "$boards/sets.txt" | while read -r set board rows cols difficulty seed singles doubles; do
    mkdir -p "$boards/$set"
    "$build/tools/levels/candytrail-levels" generate --rows "$rows" --cols "$cols" --difficulty "$difficulty" \
      --seed "$seed" --singles "$singles" --doubles "$doubles" -o "$boards/$set/$board.txt"
  done
fi
rm -rf "$boards/one-away" "$boards/open"
"$build/bench/levels/levels_boards" one-away --seed 1 --out "$boards/one-away" \
  "$boards/shipped" "$boards/10x10" "$boards/12x12"
"$build/bench/levels/levels_boards" open --seed 1 --count 40 --out "$boards/open"
