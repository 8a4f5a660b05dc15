#pragma once

#include "Track.h"

#include <cstdint>

// The instruments: each plays one note (or hit) into a track, starting at a
// time in seconds. Frequencies are in hertz; `gain` is the note's loudness.
namespace sound {

double midiToHz(double note);

struct Note {
    double start = 0;    // seconds
    double length = 0.2; // seconds the note is held
    double hz = 440;
    float gain = 0.3f;
    float pan = 0.0f;
};

// A soft sine with a touch of second harmonic and a gentle decay.
void playSoftSine(Track& t, const Note& n);
// A round wooden mallet: FM with a fast-falling modulation index.
void playMarimba(Track& t, const Note& n);
// A glassy bell: inharmonic FM partials and a long tail.
void playBell(Track& t, const Note& n);
// A plucked string (Karplus-Strong), warm and short.
void playPluck(Track& t, const Note& n, std::uint64_t seed);
// A bouncy bass: a triangle with a short pitch drop at its start.
void playBass(Track& t, const Note& n);
// A soft brass-like tone for the sad trombone: sawtooth-ish with vibrato.
void playHorn(Track& t, const Note& n, double vibratoDepth);

// A soft kick drum and a short shaker.
void playKick(Track& t, double start, float gain);
void playShaker(Track& t, double start, float gain, std::uint64_t seed);

// A pitch glide from `fromHz` to `toHz` over the note, for pops and blips.
void playGlide(Track& t, const Note& n, double fromHz, double toHz);
// Filtered noise swept from low to high: a whoosh.
void playWhoosh(Track& t, double start, double length, float gain, std::uint64_t seed);

} // namespace sound
