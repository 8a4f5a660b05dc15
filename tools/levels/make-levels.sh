#!/usr/bin/env bash
# Regenerates the whole level set in assets/data/Map from tools/levels/levelset.txt:
# generated levels from their seeds and settings, lesson levels copied from
# tools/levels/lessons/, the level list, the dark level and the map's button positions.
# Then proves the result with `candytrail-levels check`. The same inputs give the same files.
# Set CANDYTRAIL_LEVELS to a built tool to skip building it here.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
map="$root/assets/data/Map"

tool="${CANDYTRAIL_LEVELS:-}"
if [ -z "$tool" ]; then
  cmake -S "$here" -B "$root/build/levels-tool" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$root/build/levels-tool" >/dev/null
  tool="$root/build/levels-tool/candytrail-levels"
fi
mkdir -p "$map"

jobs="$(mktemp)"
trap 'rm -f "$jobs"' EXIT
count=0
while read -r level kind a b c d e f g; do
  case "$level" in ''|'#'*) continue ;; esac
  count=$((count + 1))
  [ "$level" -eq "$count" ] || { echo "levelset.txt: level $level out of order" >&2; exit 1; }
  case "$kind" in
    lesson) cp "$here/$a" "$map/$level.txt" ;;
    generate)
      bricks=()
      [ "$d" = "-" ] || bricks=(--bricks "$d")
      echo "$tool generate --rows $a --cols $b --difficulty $c ${bricks[*]:-} --singles $e --doubles $f --seed $g -o $map/$level.txt" >>"$jobs" ;;
    *) echo "levelset.txt: level $level: unknown kind '$kind'" >&2; exit 1 ;;
  esac
done <"$here/levelset.txt"

# Levels are independent: make them side by side.
xargs -P "${CANDYTRAIL_JOBS:-6}" -I{} sh -c '{} 2>&1' <"$jobs"

{ echo 0; for ((i = 2; i <= count; i++)); do echo -1; done; } >"$map/level.txt"
echo 10 >"$map/dark.txt"
python3 "$here/make-road.py" >"$map/level_pos.txt"
# Stray grid files from a longer set would break the level list.
for ((i = count + 1; ; i++)); do [ -e "$map/$i.txt" ] || break; rm "$map/$i.txt"; done

"$tool" check "$map"
