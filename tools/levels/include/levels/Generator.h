// Makes levels with exactly one solution from a seed: a random self-avoiding walk becomes
// the designed path and the cells it leaves out become bricks; while the board has more
// than one solution, its path's ends, bricks and bonuses move wherever that does not add
// solutions. A layout that gets stuck is dropped for a new walk. Fully deterministic per seed.
#pragma once

#include <cstdint>
#include <vector>

#include "levels/Grid.h"

namespace levels {

struct GenerateOptions {
    int rows = 5, cols = 5;
    int difficulty = 5; // 1 (first levels) .. 10 (last levels)
    std::uint64_t seed = 1;
    int singles = 0, doubles = 0; // bonus cells of value 2 and 4 on the designed path
    int candidates = 0;           // first layouts tried before giving up; 0: the default
    int bricks = -1;              // bricks wanted (within one); -1 picks a number from the difficulty
};

struct GenerateResult {
    Grid grid;
    std::vector<int> designedPath; // the board's one solution
    int solutions = 0;             // 1 when ok
    bool exact = false;            // the count is exact (true when ok)
    int choices = 0;               // choice points along the designed path
    int bricks = 0;
    int attempts = 0; // first layouts it took
    bool ok = false;  // false when no board with one solution was found (board too small or too open)
};

GenerateResult generate(const GenerateOptions& options);

// A small deterministic random source (splitmix64), the same on every platform.
class Rng {
  public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    int below(int n) { return n <= 1 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    double unit() { return static_cast<double>(next() >> 11) / 9007199254740992.0; }

  private:
    std::uint64_t state_;
};

} // namespace levels
