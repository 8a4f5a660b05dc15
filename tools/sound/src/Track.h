#pragma once

#include <cstddef>
#include <vector>

namespace sound {

inline constexpr int sampleRate = 44100;

// A stereo piece of sound being mixed, in floating point. A looping track
// wraps whatever runs past its end back onto its start, so the loop joins
// without a click.
class Track {
  public:
    Track(double seconds, bool looping = false);

    std::size_t frames() const { return left_.size(); }
    double seconds() const { return static_cast<double>(frames()) / sampleRate; }

    // Adds one sample at frame `index` with a pan from -1 (left) to 1 (right).
    void add(std::size_t index, float value, float pan = 0.0f);

    // Ramps the last `seconds` down to silence, so a one-shot sound that is
    // cut off while still ringing ends without a click.
    void fadeOut(double seconds);

    bool looping() const { return looping_; }

    // Scales the track so that its loudest sample reaches `peak` (0..1).
    void normalise(float peak);
    float peak() const;

    // Interleaved left/right samples.
    std::vector<float> interleaved() const;

  private:
    bool looping_;
    std::vector<float> left_;
    std::vector<float> right_;
};

} // namespace sound
