// Makes levels from a seed: a random self-avoiding walk becomes the designed path,
// the cells it leaves out become bricks, and of many such candidates the one with the
// fewest solutions (then the most choice points) wins. Fully deterministic per seed.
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
    int candidates = 0;           // boards tried; 0 picks a number from the size
    int bricks = -1;              // bricks wanted (within one); -1 picks a number from the difficulty
};

struct GenerateResult {
    Grid grid;
    std::vector<int> designedPath;
    int solutions = 0;  // up to the generator's cap
    bool exact = false; // the count is exact (search ended below the cap)
    int choices = 0;    // choice points along the designed path
    int bricks = 0;
    bool ok = false; // false when no candidate could be made (board too small)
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
