#!/usr/bin/env bash
# Plays Candy Trail in a web browser. On a fresh Debian 12 machine this
# installs what is needed, builds the game's assets and its WebAssembly
# version (build/web/), then serves the page on this machine, its files sent
# compressed, and prints the address to open. Stop it with Ctrl-C.
#
# Usage: scripts/web.sh [PORT]    (default 8080)
set -euo pipefail
cd "$(dirname "$0")/.."
port="${1:-8080}"

scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target runtime-assets -j "$(nproc)"
scripts/web-build.sh build/release/assets

echo
echo "Candy Trail is at http://127.0.0.1:$port/  (Ctrl-C stops it)"
exec python3 scripts/web-serve.py --port "$port" --quiet build/web
