#!/usr/bin/env bash
# Holds the game's includes to the order of game/layers.txt: a folder may
# include itself and the folders below it, never one above, and the engine
# includes no folder of the game. Prints each include that goes the wrong
# way and fails if there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t layers < <(grep -E '^[a-z]+$' game/layers.txt)
declare -A depth
for i in "${!layers[@]}"; do
  depth[${layers[$i]}]=$i
done

wrong=0
report() {
  echo "$1: includes $2, which $3" >&2
  wrong=1
}

# A folder missing from the list would be neither built nor checked.
for dir in game/*/; do
  name=$(basename "$dir")
  if [[ -z ${depth[$name]+set} ]]; then
    echo "game/$name is not in game/layers.txt" >&2
    wrong=1
  fi
done

for folder in "${layers[@]}"; do
  while IFS=: read -r file line include; do
    target=${include%%/*}
    [[ -n ${depth[$target]+set} ]] || continue
    if ((depth[$target] < depth[$folder])); then
      report "$file:$line" "$include" "is above $folder"
    fi
  done < <(grep -rnoE '^#include "[^"]+"' "game/$folder" | sed -E 's/#include "([^"]+)"/\1/')
  # A path that climbs out of the folder gets round the order.
  if grep -rnE '^#include "\.\./' "game/$folder"; then
    wrong=1
  fi
done

while IFS=: read -r file line include; do
  target=${include%%/*}
  if [[ -n ${depth[$target]+set} ]]; then
    report "$file:$line" "$include" "belongs to the game"
  fi
done < <(grep -rnoE '^#include "[^"]+"' engine | sed -E 's/#include "([^"]+)"/\1/')

if ((wrong)); then
  echo "game/layers.txt gives the order of the folders; a layer that must reach up calls an interface its opener hands it." >&2
  exit 1
fi
echo "includes: every folder includes only itself and the folders below it"
