#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, checks the code style, builds everything
# with warnings as errors, and runs the whole test suite, the browser test too.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/check-format.sh
cmake --preset ci
cmake --build --preset ci -j "$(nproc)"
ctest --preset ci -j "$(nproc)"
# The browser version, built with Emscripten and played in headless Chromium.
scripts/web-test.sh
