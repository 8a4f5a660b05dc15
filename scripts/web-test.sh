#!/usr/bin/env bash
# The browser test: builds the browser version from the CI build's assets,
# then plays it in headless Chromium (tests/browser), on a desktop page and as
# a phone. Screenshots go to build/web-test/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web-build.sh build/ci/assets
(cd tests/browser && npm ci --no-audit --no-fund --loglevel=error)
# One browser at a time: the phone's first visit is timed.
node --test --test-concurrency=1 tests/browser/
