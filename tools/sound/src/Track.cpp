/*
 * Mixes sound into two float buffers of equal length, one per channel. Notes are summed in with
 * add, which sets no limit on the level, so normalise brings the finished mix to its target before
 * interleaved reads it out. Fading belongs before normalising, since it can lower the loudest
 * sample.
 */
#include "Track.h"

#include <algorithm>
#include <cmath>

namespace sound {

Track::Track(double seconds, bool looping)
    : looping_(looping), left_(static_cast<std::size_t>(std::lround(seconds * sampleRate)), 0.0f),
      right_(left_.size(), 0.0f) {}

void Track::add(std::size_t index, float value, float pan) {
    if (index >= frames()) {
        if (!looping_ || frames() == 0)
            return;
        index %= frames();
    }
    // Constant-power pan.
    const float angle = (pan + 1.0f) * 0.25f * 3.14159265f;
    // A centred pan of 0 gives an angle of pi/4, where cosine and sine are both 0.7071; times
    // 1.4142 that leaves the value unchanged in each channel.
    left_[index] += value * std::cos(angle) * 1.41421356f;
    right_[index] += value * std::sin(angle) * 1.41421356f;
}

void Track::fadeOut(double seconds) {
    const std::size_t count = std::min(frames(), static_cast<std::size_t>(seconds * sampleRate));
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t index = frames() - 1 - i;
        // The last frame, i = 0, gets a gain of zero.
        const float gain = static_cast<float>(i) / static_cast<float>(count);
        left_[index] *= gain;
        right_[index] *= gain;
    }
}

float Track::peak() const {
    float loudest = 0.0f;
    for (std::size_t i = 0; i < frames(); ++i)
        loudest = std::max({loudest, std::abs(left_[i]), std::abs(right_[i])});
    return loudest;
}

void Track::normalise(float target) {
    const float loudest = peak();
    if (loudest <= 0.0f)
        return;
    const float gain = target / loudest;
    for (std::size_t i = 0; i < frames(); ++i) {
        left_[i] *= gain;
        right_[i] *= gain;
    }
}

std::vector<float> Track::interleaved() const {
    std::vector<float> out(frames() * 2);
    for (std::size_t i = 0; i < frames(); ++i) {
        out[2 * i] = left_[i];
        out[2 * i + 1] = right_[i];
    }
    return out;
}

} // namespace sound
