#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, checks the code style, builds everything
# with warnings as errors, and runs the whole test suite; then builds and runs
# it all again under the sanitizers; last, the browser version in a browser.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/check-format.sh
scripts/check-includes.sh

# The build as shipped, warnings as errors.
cmake --preset ci
cmake --build --preset ci -j "$(nproc)"
ctest --preset ci -j "$(nproc)"

# The same suite, the scripted whole-game runs and the random play run
# included, under AddressSanitizer and UndefinedBehaviorSanitizer (clang):
# a read of freed memory, a leak or undefined behaviour anywhere fails the
# run. The fuzz targets run here for a few seconds each, with a short kill
# test; then the worker thread's service reports under ThreadSanitizer.
# scripts/soak.sh runs the long versions.
cmake --preset sanitize
cmake --build --preset sanitize -j "$(nproc)"
ctest --preset sanitize -j "$(nproc)"
cmake --preset tsan
cmake --build --preset tsan -j "$(nproc)" --target services_tests
ctest --preset tsan -R '^ServiceThreads'

# The browser version, built with Emscripten and played in headless Chromium.
scripts/web-test.sh
