#!/usr/bin/env bash
# A picture of the real desktop window at a size of the player's, taken from
# a virtual display: the game opens as a window kept at WIDTHxHEIGHT would
# (through its window.txt), plays for a few seconds, and the window's pixels,
# bars and all, are saved.
#
#     scripts/window-shot.sh OUT.png [WIDTHxHEIGHT] [BUILD_DIR]
#
# Defaults: 1000x600, build/debug. Needs xvfb-run and a built screen_grab.
set -euo pipefail
out=$(realpath -m "$1")
size=${2:-1000x600}
build=$(realpath "${3:-build/debug}")
width=${size%x*}
height=${size#*x}
[[ $width =~ ^[0-9]+$ && $height =~ ^[0-9]+$ ]] || { echo "window-shot: the size is WIDTHxHEIGHT, not $size" >&2; exit 2; }

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
mkdir -p "$folder/save"
printf 'design 440 660\nsize %s %s\nposition 20 20\nfullscreen 0\n' "$width" "$height" > "$folder/save/window.txt"

cat > "$folder/inside.sh" <<INSIDE
#!/usr/bin/env bash
set -u
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$build/game/candytrail" --assets "$build/assets" \
    --writable "$folder/save" > "$folder/game.txt" 2>&1 &
game=\$!
sleep 5
"$build/tests/window/screen_grab" "$out" 20 20 "$width" "$height"
grabbed=\$?
kill \$game
wait \$game
exit \$grabbed
INSIDE
chmod +x "$folder/inside.sh"
screen_width=$((width + 40 > 640 ? width + 40 : 640))
screen_height=$((height + 40 > 480 ? height + 40 : 480))
if ! xvfb-run -a -s "-screen 0 ${screen_width}x${screen_height}x24" "$folder/inside.sh"; then
    cat "$folder/game.txt" >&2
    exit 1
fi
echo "window-shot: $out"
