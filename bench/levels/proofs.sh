#!/usr/bin/env bash
# Level proofs (solutions counted to two) by the level tool and by PicoSAT on the
# frozen boards of bench/levels/boards, in one run: per set, the median and worst board of
# each side and the ratio SAT / ours per board. Builds the release preset first if needed.
#   bench/levels/proofs.sh [--runs N] [--boards]
# bench/run calls it; it can run alone.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
if [ ! -f build/release/CMakeCache.txt ]; then
  cmake --preset release >/dev/null
fi
cmake --build --preset release --target levels_proofs -j 6 >/dev/null || {
  echo "proofs.sh: levels_proofs did not build (it needs picosat: scripts/install-deps.sh)" >&2
  exit 1
}
boards=bench/levels/boards
exec build/release/bench/levels/levels_proofs "$@" "$boards/shipped" "$boards/10x10" "$boards/12x12"
