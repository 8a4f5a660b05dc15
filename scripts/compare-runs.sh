#!/usr/bin/env bash
# Compares what the scripted whole-game runs leave behind (every scene dump
# and every saved file) between the working tree and a git revision, for a
# change that must not change what the game does:
#
#     scripts/compare-runs.sh [REVISION]      (default: HEAD)
#
# Each side is built in its own folder under build/compare-runs/ (the
# revision in a worktree), the suites that drive the real game run with
# CANDYTRAIL_KEEP_RUNS, and the folders are compared; pictures and the
# game's standard error are left out. Exits non-zero on any difference.
set -euo pipefail
cd "$(dirname "$0")/.."
revision=${1:-HEAD}
root=$PWD/build/compare-runs
suites=(board/board_script_tests economy/economy_script_tests lessons/lesson_script_tests
        screens/screens_road_tests e2e/e2e_tests)

runs_of() { # SOURCE BUILD OUT
    local source=$1 build=$2 out=$3
    cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
    cmake --build "$build" -j "$(nproc)" >/dev/null
    rm -rf "$out" && mkdir -p "$out"
    for suite in "${suites[@]}"; do
        # Random play and the crash runs differ by seed and timing, not by the change.
        CANDYTRAIL_KEEP_RUNS=$out "$build/tests/$suite" --gtest_filter='-RandomPlay*:CrashRuns*' >/dev/null
    done
}

rm -rf "$root/base-source"
git worktree prune
git worktree add --detach "$root/base-source" "$revision" >/dev/null
trap 'git worktree remove --force "$root/base-source"' EXIT
runs_of "$root/base-source" "$root/base-build" "$root/base"
runs_of "$PWD" "$root/new-build" "$root/new"
if diff -r --exclude='*.png' --exclude=stderr.txt "$root/base" "$root/new" >"$root/differences.txt"; then
    echo "the runs' dumps and saves are the same as at $revision ($(find "$root/new" -name '*.json' | wc -l) dumps)"
else
    echo "the runs differ from $revision: $(grep -c '' "$root/differences.txt") lines in $root/differences.txt"
    exit 1
fi
