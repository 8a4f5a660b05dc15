/*
 * Synthesises the instruments sample by sample, with no recorded sounds. Each player turns its
 * start and length into a range of frames, computes a waveform for each frame, shapes its loudness
 * and hands the result to `Track::add`. Most use the shared envelope, while the horn, kick and
 * whoosh shape themselves. Nothing is kept between calls, and the noisy instruments take a seed,
 * so equal arguments give equal samples.
 */
#include "Instruments.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sound {

namespace {

constexpr double twoPi = 6.283185307179586;

std::size_t frameAt(double seconds) {
    // Negative times are raised to 0 first, because converting a negative floating-point value to
    // an unsigned type is undefined. A fraction of a frame is dropped.
    return static_cast<std::size_t>(std::max(0.0, seconds) * sampleRate);
}

// Attack then exponential decay; a short release after `length` avoids clicks.
double envelope(double t, double attack, double decay, double length, double release = 0.03) {
    if (t < 0)
        return 0;
    // Both halves give 1 at `t == attack`, so there is no jump. `decay` is a time constant: with
    // the marimba's 0.002 and 0.16, the level is down to about 0.37 at 0.162 s.
    double level = t < attack ? t / attack : std::exp(-(t - attack) / decay);
    // The release scales the level reached so far and hits zero at `length + release`. Players
    // that take a `Note` must render at least that far, or the sound is cut off with a click.
    if (t > length)
        level *= std::max(0.0, 1.0 - (t - length) / release);
    return level;
}

// Small noise source for drums and plucks.
class Noise {
  public:
    // A xorshift state of zero would stay zero for good; adding 1 keeps seed 0 from starting
    // there.
    explicit Noise(std::uint64_t seed) : state_(seed * 2654435761u + 1) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        // The top 53 bits divided by 2^52 give 0 to just under 2, and taking 1 off centres the
        // noise on zero.
        return static_cast<float>(static_cast<double>(state_ >> 11) / 4503599627370496.0 - 1.0);
    }

  private:
    std::uint64_t state_;
};

} // namespace

// Note 69 is 440 Hz and 12 steps double the pitch, so 81 gives 880 Hz. Fractions of a step work
// too.
double midiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

void playSoftSine(Track& t, const Note& n) {
    const std::size_t begin = frameAt(n.start), count = frameAt(n.length + 0.05);
    for (std::size_t i = 0; i < count; ++i) {
        const double s = static_cast<double>(i) / sampleRate;
        const double phase = twoPi * n.hz * s;
        const double v =
            (std::sin(phase) + 0.15 * std::sin(2 * phase)) * envelope(s, 0.008, n.length * 0.6, n.length);
        t.add(begin + i, static_cast<float>(v * n.gain), n.pan);
    }
}

void playMarimba(Track& t, const Note& n) {
    // A bar rings on however briefly it is struck: a length of 0.12 still sounds for 0.35 s.
    const double tail = std::max(n.length, 0.35);
    const std::size_t begin = frameAt(n.start), count = frameAt(tail + 0.05);
    for (std::size_t i = 0; i < count; ++i) {
        const double s = static_cast<double>(i) / sampleRate;
        // The modulation makes the bright knock of the mallet. It falls from 2.2 to about 0.11
        // within 0.06 s and leaves almost a pure sine.
        const double index = 2.2 * std::exp(-s / 0.02);
        const double v = std::sin(twoPi * n.hz * s + index * std::sin(twoPi * n.hz * 4 * s)) *
                         envelope(s, 0.002, 0.16, tail, 0.05);
        t.add(begin + i, static_cast<float>(v * n.gain), n.pan);
    }
}

void playBell(Track& t, const Note& n) {
    const double tail = std::max(n.length, 0.8);
    const std::size_t begin = frameAt(n.start), count = frameAt(tail + 0.1);
    for (std::size_t i = 0; i < count; ++i) {
        const double s = static_cast<double>(i) / sampleRate;
        const double index = 1.6 * std::exp(-s / 0.25);
        // The modulator runs at 3.5 times the pitch, not a whole multiple, which adds the partials
        // off the harmonic series that make it sound like metal.
        const double fm = std::sin(twoPi * n.hz * s + index * std::sin(twoPi * n.hz * 3.5 * s));
        const double shimmer = 0.25 * std::sin(twoPi * n.hz * 2.76 * s) * std::exp(-s / 0.12);
        const double v = (fm + shimmer) * envelope(s, 0.003, tail * 0.35, tail, 0.1);
        t.add(begin + i, static_cast<float>(v * n.gain), n.pan);
    }
}

// A Karplus-Strong string: one period of noise goes round in a loop and is smoothed a little on
// each pass.
void playPluck(Track& t, const Note& n, std::uint64_t seed) {
    // The loop holds whole frames, so a period of 100.2 frames becomes 100. At least 2 are kept,
    // so the buffer is never empty.
    const auto period = static_cast<std::size_t>(std::max(2.0, sampleRate / n.hz));
    std::vector<float> line(period);
    Noise noise(seed);
    for (auto& x : line)
        x = noise.next();
    const double tail = std::max(n.length, 0.4);
    const std::size_t begin = frameAt(n.start), count = frameAt(tail + 0.05);
    float previous = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t k = i % period;
        const float out = line[k];
        // Averaging neighbours wears down the high partials first, and 0.996 drains the rest.
        // `out` has to be read before this line overwrites its slot.
        line[k] = 0.996f * 0.5f * (out + previous);
        previous = out;
        const double s = static_cast<double>(i) / sampleRate;
        // The decay of 10 s hardly acts, as the loop does the fading; the envelope is here for the
        // attack and the release.
        t.add(begin + i, static_cast<float>(out * n.gain * envelope(s, 0.001, 10.0, tail, 0.05)), n.pan);
    }
}

void playBass(Track& t, const Note& n) {
    const std::size_t begin = frameAt(n.start), count = frameAt(n.length + 0.05);
    double phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double s = static_cast<double>(i) / sampleRate;
        const double hz = n.hz * (1.0 + 0.08 * std::exp(-s / 0.015));
        // The pitch moves, so the phase is summed frame by frame; `hz * s` would bend the wave
        // wrongly as `hz` changes.
        phase += hz / sampleRate;
        const double frac = phase - std::floor(phase);
        // `frac` of 0, 0.25 and 0.5 gives 1, 0 and -1.
        const double triangle = 4.0 * std::abs(frac - 0.5) - 1.0;
        const double v =
            (0.8 * triangle + 0.35 * std::sin(twoPi * phase)) * envelope(s, 0.005, 0.35, n.length, 0.04);
        t.add(begin + i, static_cast<float>(v * n.gain), n.pan);
    }
}

void playHorn(Track& t, const Note& n, double vibratoDepth) {
    const std::size_t begin = frameAt(n.start), count = frameAt(n.length + 0.12);
    double phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double s = static_cast<double>(i) / sampleRate;
        // The vibrato grows over the first 0.2 s, so a note starts steady. A depth of 0.025 sways
        // the pitch by 2.5 percent each way.
        const double vibrato = 1.0 + vibratoDepth * std::sin(twoPi * 5.5 * s) * std::min(1.0, s / 0.2);
        phase += n.hz * vibrato / sampleRate;
        double v = 0;
        for (int h = 1; h <= 6; ++h)
            v += std::sin(twoPi * phase * h) / (h * 1.3);
        const double swell = std::min(1.0, s / 0.06);
        // The fade lasts the same 0.12 s that `count` adds to the length; change both together.
        const double release = s > n.length ? std::max(0.0, 1.0 - (s - n.length) / 0.12) : 1.0;
        t.add(begin + i, static_cast<float>(v * n.gain * swell * release * 0.6), n.pan);
    }
}

void playKick(Track& t, double start, float gain) {
    const std::size_t begin = frameAt(start), count = frameAt(0.25);
    double phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double s = static_cast<double>(i) / sampleRate;
        // The pitch drops from 160 Hz towards 50 Hz, which gives the thump.
        phase += (50 + 110 * std::exp(-s / 0.03)) / sampleRate;
        t.add(begin + i, static_cast<float>(std::sin(twoPi * phase) * std::exp(-s / 0.08) * gain));
    }
}

void playShaker(Track& t, double start, float gain, std::uint64_t seed) {
    Noise noise(seed);
    const std::size_t begin = frameAt(start), count = frameAt(0.07);
    float low = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double s = static_cast<double>(i) / sampleRate;
        const float white = noise.next();
        low += 0.3f * (white - low);
        const float high = white - low; // keep the hiss, lose the rumble
        t.add(begin + i, static_cast<float>(high * envelope(s, 0.004, 0.02, 0.07, 0.01) * gain), 0.25f);
    }
}

void playGlide(Track& t, const Note& n, double fromHz, double toHz) {
    const std::size_t begin = frameAt(n.start), count = frameAt(n.length + 0.02);
    double phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double s = static_cast<double>(i) / sampleRate;
        // `k` stops at 1, so the pitch holds at `toHz` during the release. The length must be
        // above zero, as it divides here.
        const double k = std::min(1.0, s / n.length);
        // The glide moves by equal ratios, as the ear hears pitch: halfway from 720 to 420 Hz it
        // is at about 550. Both ends must be above zero.
        phase += (fromHz * std::pow(toHz / fromHz, k)) / sampleRate;
        const double v = (std::sin(twoPi * phase) + 0.2 * std::sin(2 * twoPi * phase)) *
                         envelope(s, 0.002, n.length * 0.45, n.length, 0.015);
        t.add(begin + i, static_cast<float>(v * n.gain), n.pan);
    }
}

void playWhoosh(Track& t, double start, double length, float gain, std::uint64_t seed) {
    Noise noise(seed);
    const std::size_t begin = frameAt(start), count = frameAt(length);
    double low = 0, band = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double s = static_cast<double>(i) / sampleRate, k = s / length;
        // A state-variable filter whose centre rises through the sweep.
        const double cutoff = 2 * std::sin(3.14159265 * (300 + 4500 * k * k) / sampleRate);
        const double input = noise.next();
        // `low`, `high` and `band` are updated in this order, each using the newest values; `low`
        // and `band` carry over to the next frame.
        low += cutoff * band;
        const double high = input - low - 0.5 * band;
        band += cutoff * high;
        const double shape = std::sin(3.14159265 * k); // swell and fade
        // The squared sine starts and ends at zero, so no envelope is needed. The pan moves from
        // -0.6 to 0.6 during the sweep.
        t.add(begin + i, static_cast<float>(band * shape * shape * gain), static_cast<float>(k * 1.2 - 0.6));
    }
}

} // namespace sound
