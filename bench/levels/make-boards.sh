#!/usr/bin/env bash
# Makes the generated benchmark boards of bench/levels/boards again from sets.txt, with
# the level tool of the given build (the shipped set is a copy of assets/data/Map, kept
# as it was when it was frozen). Only worth running at the commit that sets.txt names:
# the figures measure the committed boards.
#   bench/levels/make-boards.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: make-boards.sh BUILD_DIR}
boards=$(cd "$(dirname "$0")/boards" && pwd)
grep -v '^#' "$boards/sets.txt" | while read -r set board rows cols difficulty seed singles doubles; do
  mkdir -p "$boards/$set"
  "$build/tools/levels/candytrail-levels" generate --rows "$rows" --cols "$cols" --difficulty "$difficulty" \
    --seed "$seed" --singles "$singles" --doubles "$doubles" -o "$boards/$set/$board.txt"
done
