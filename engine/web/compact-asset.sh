#!/usr/bin/env bash
# Makes the page's copy of one asset, small enough for a phone's download:
#   - a WAV sound becomes Ogg Vorbis (the output is named .ogg; the game still
#     asks for the .wav and its audio layer takes the .ogg beside it);
#   - a PNG image gets a palette of at most 256 colours (kept as it was when
#     that would show, or would not make it smaller);
#   - a JPEG picture is encoded again at the quality a phone screen needs, and
#     the world map's pictures, drawn 640 wide, are decoded at 480: the page
#     shows them 440 wide, and the map scales each picture to its width;
#   - anything else is copied.
#
# Usage: compact-asset.sh SOURCE OUTPUT
set -euo pipefail
source="$1"
output="$2"
mkdir -p "$(dirname "$output")"
partial="$output.partial"
trap 'rm -f "$partial"' EXIT

case "$source" in
  *.wav)
    # The music, a long piece, at Vorbis quality 0 (about 64 kbit/s); the short
    # effects at 2.
    quality=2
    [ "$(stat -c %s "$source")" -gt 1000000 ] && quality=0
    oggenc --quiet --quality "$quality" --output "$partial" "$source"
    ;;
  *.png)
    # 99: the palette would show; 98: it would be no smaller. Both keep the original.
    status=0
    pngquant --quality 70-95 --skip-if-larger --strip --output "$partial" --force -- "$source" || status=$?
    case "$status" in
      0) ;;
      98 | 99) cp "$source" "$partial" ;;
      *) exit "$status" ;;
    esac
    ;;
  */images/WM/*.jpg)
    djpeg -scale 6/8 "$source" | cjpeg -quality 62 -optimize >"$partial"
    ;;
  *.jpg)
    djpeg "$source" | cjpeg -quality 72 -optimize >"$partial"
    ;;
  *)
    cp "$source" "$partial"
    ;;
esac
mv "$partial" "$output"
