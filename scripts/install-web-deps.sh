#!/usr/bin/env bash
# Installs what the browser build and its test need on Debian 12, beyond
# what the desktop build needs: Emscripten, Chromium, Node.js with npm, and
# the encoders that make the page's assets small.
# Safe to run again: nothing is installed twice.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(emscripten chromium)
# The page's compact assets: Ogg Vorbis sounds, palette PNGs, and files sent
# compressed.
packages+=(vorbis-tools pngquant libjpeg-turbo-progs brotli)
# A machine may have Node.js from elsewhere; Debian's would fight it.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
exec scripts/install-deps.sh "${packages[@]}"
