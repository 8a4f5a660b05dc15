#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the game and opens its window.
# Extra arguments go to the game (for example --level 7).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)"
exec build/release/game/candytrail "$@"
