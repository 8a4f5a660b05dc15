#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, checks the code style, builds everything
# with warnings as errors, and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/check-format.sh
cmake --preset ci
cmake --build --preset ci -j "$(nproc)"
ctest --preset ci -j "$(nproc)"

# Sanitizers: the whole suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer (clang), with every fuzz target for a few
# seconds, a short kill test and a few random-play runs; then the worker
# thread's service reports under ThreadSanitizer. scripts/soak.sh runs the
# long versions.
cmake --preset sanitize
cmake --build --preset sanitize -j "$(nproc)"
ctest --preset sanitize -j "$(nproc)"
cmake --preset tsan
cmake --build --preset tsan -j "$(nproc)" --target services_tests
ctest --preset tsan -R '^ServiceThreads'
