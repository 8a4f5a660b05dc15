#!/usr/bin/env bash
# Level proofs (solutions counted to two) by the level tool and by PicoSAT, CaDiCaL and
# CryptoMiniSat on the frozen boards of bench/levels/boards, in one run: per set, the
# median and worst board of each side and the ratio solver / ours per board, against each
# solver and against the fastest of them. Builds the release preset first if needed.
#   bench/levels/proofs.sh [--runs N] [--boards] [--write-counts]
# bench/run calls it; it can run alone.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
if [ ! -f build/release/CMakeCache.txt ]; then
  cmake --preset release >/dev/null
fi
cmake --build --preset release --target levels_proofs -j 4 >/dev/null || {
  echo "proofs.sh: levels_proofs did not build" >&2
  exit 1
}
boards=bench/levels/boards
exec build/release/bench/levels/levels_proofs "$@" "$boards/shipped" "$boards/10x10" "$boards/12x12" \
  "$boards/one-away" "$boards/open"
