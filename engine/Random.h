#pragma once
// The engine's random source. Seedable, so that automation scripts and tests
// see the same candies and the same particles on every run.

#include <cstdint>
#include <random>

namespace engine {

class Random {
  public:
    void seed(std::uint32_t value) { generator_.seed(value); }
    // A whole number from low to high, both included.
    int nextInt(int low, int high);
    // A number from 0 (included) to 1 (excluded).
    float nextFloat();
    // A number from -1 to 1, for particle variances.
    float nextSigned() { return nextFloat() * 2.0f - 1.0f; }

  private:
    std::mt19937 generator_{1};
};

Random& random();

} // namespace engine
