#!/usr/bin/env bash
# Builds the browser version of the game into build/web/ (index.html, .js,
# .wasm and the asset package .data) from the runtime asset folder that a
# desktop build made. The WebAssembly libraries are built once and cached
# in build/web-libs/.
#
# Usage: scripts/web-build.sh ASSET_DIR     (for example build/ci/assets)
set -euo pipefail
cd "$(dirname "$0")/.."
assets="$(realpath "${1:?usage: scripts/web-build.sh ASSET_DIR}")"

scripts/install-web-deps.sh
scripts/web-libs.sh
# Emscripten's optimiser needs Debian's acorn, which a Node.js from outside
# Debian does not look for.
NODE_PATH="$(dirname "$(dpkg -L node-acorn | grep -m1 '/nodejs/acorn$')")"
export NODE_PATH
[ -x /usr/bin/python3 ] && export EMSDK_PYTHON=/usr/bin/python3
cmake --preset web -DCANDYTRAIL_WEB_ASSETS="$assets" >/dev/null
cmake --build --preset web -j "$(nproc)"
