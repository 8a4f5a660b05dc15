#include "engine/Random.h"

namespace engine {

// Hand-rolled mappings instead of std::uniform_*_distribution, whose output
// is allowed to differ between standard libraries; ours must not.
int Random::nextInt(int low, int high) {
    if (high <= low) {
        return low;
    }
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low + 1);
    return static_cast<int>(low + static_cast<std::int64_t>(generator_() % span));
}

float Random::nextFloat() {
    return static_cast<float>(generator_() >> 8) / static_cast<float>(1u << 24);
}

Random& random() {
    static Random instance;
    return instance;
}

} // namespace engine
