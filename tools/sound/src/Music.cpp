// The background tune: a cheerful sixteen-bar loop in C major at 120 beats a
// minute (32 seconds), marimba melody over plucked chords, a bouncy bass and
// light drums. Notes that ring past the end wrap onto the start, so the
// loop has no seam.
#include "Instruments.h"
#include "SoundBook.h"

#include <array>

namespace sound {

namespace {

constexpr double beat = 0.5; // seconds at 120 beats a minute
constexpr int beatsPerBar = 4;
constexpr int bars = 16;

// Chords by bar as MIDI roots with their triads: C Am F G, twice, then
// F G Em Am, F G C C.
struct Chord {
    int root;
    std::array<int, 3> triad;
};
constexpr Chord C{48, {60, 64, 67}}, Am{45, {57, 60, 64}}, F{41, {57, 60, 65}}, G{43, {59, 62, 67}},
    Em{40, {59, 64, 67}};
constexpr std::array<Chord, bars> progression{C, Am, F, G, C, Am, F, G, F, G, Em, Am, F, G, C, C};

// The melody as (beat from the start of the bar, length in beats, note).
struct MelodyNote {
    int bar;
    double at;
    double length;
    int note;
};

// clang-format off
constexpr MelodyNote melody[] = {
    {0, 0, 1, 76}, {0, 1, 0.5, 79}, {0, 1.5, 0.5, 81}, {0, 2, 1.5, 79}, {0, 3.5, 0.5, 76},
    {1, 0, 1, 72}, {1, 1, 1, 76}, {1, 2, 2, 74},
    {2, 0, 0.5, 72}, {2, 0.5, 0.5, 74}, {2, 1, 1, 77}, {2, 2, 1, 76}, {2, 3, 1, 72},
    {3, 0, 1.5, 74}, {3, 1.5, 0.5, 71}, {3, 2, 2, 67},
    {4, 0, 1, 76}, {4, 1, 0.5, 79}, {4, 1.5, 0.5, 81}, {4, 2, 1, 84}, {4, 3, 1, 81},
    {5, 0, 1, 79}, {5, 1, 1, 76}, {5, 2, 1.5, 72}, {5, 3.5, 0.5, 74},
    {6, 0, 1, 77}, {6, 1, 0.5, 76}, {6, 1.5, 0.5, 74}, {6, 2, 1, 72}, {6, 3, 1, 69},
    {7, 0, 2, 71}, {7, 2, 1, 74}, {7, 3, 1, 79},
    {8, 0, 1.5, 81}, {8, 1.5, 0.5, 79}, {8, 2, 1, 77}, {8, 3, 1, 76},
    {9, 0, 1.5, 79}, {9, 1.5, 0.5, 77}, {9, 2, 1, 76}, {9, 3, 1, 74},
    {10, 0, 1, 76}, {10, 1, 1, 79}, {10, 2, 1, 83}, {10, 3, 1, 79},
    {11, 0, 2, 81}, {11, 2, 1, 76}, {11, 3, 1, 72},
    {12, 0, 1, 77}, {12, 1, 0.5, 81}, {12, 1.5, 0.5, 84}, {12, 2, 1, 81}, {12, 3, 1, 77},
    {13, 0, 1, 79}, {13, 1, 0.5, 83}, {13, 1.5, 0.5, 86}, {13, 2, 2, 83},
    {14, 0, 1, 84}, {14, 1, 1, 79}, {14, 2, 1, 76}, {14, 3, 1, 79},
    {15, 0, 3, 72}, {15, 3, 0.5, 74}, {15, 3.5, 0.5, 76},
};
// clang-format on

Track backgroundMusic() {
    Track t(bars * beatsPerBar * beat, /*looping=*/true);
    for (const auto& m : melody)
        playMarimba(t, {.start = (m.bar * beatsPerBar + m.at) * beat,
                        .length = m.length * beat * 0.9,
                        .hz = midiToHz(m.note),
                        .gain = 0.34f,
                        .pan = 0.1f});
    // A bell doubles the melody an octave up on the second half.
    for (const auto& m : melody)
        if (m.bar >= 8)
            playSoftSine(t, {.start = (m.bar * beatsPerBar + m.at) * beat,
                             .length = m.length * beat * 0.8,
                             .hz = midiToHz(m.note + 12),
                             .gain = 0.05f,
                             .pan = -0.2f});

    std::uint64_t seed = 1;
    for (int bar = 0; bar < bars; ++bar) {
        const Chord& chord = progression[bar];
        const double barStart = bar * beatsPerBar * beat;
        // Off-beat plucked chords.
        for (int b = 0; b < beatsPerBar; ++b)
            for (int i = 0; i < 3; ++i)
                playPluck(t,
                          {.start = barStart + (b + 0.5) * beat + i * 0.012,
                           .length = 0.3,
                           .hz = midiToHz(chord.triad[i]),
                           .gain = 0.1f,
                           .pan = -0.35f},
                          seed++);
        // Bass on one and three, walking to the fifth.
        playBass(t, {.start = barStart, .length = beat * 1.4, .hz = midiToHz(chord.root), .gain = 0.32f});
        playBass(t, {.start = barStart + 2 * beat,
                     .length = beat * 0.9,
                     .hz = midiToHz(chord.root + 7),
                     .gain = 0.26f});
        playBass(t, {.start = barStart + 3 * beat,
                     .length = beat * 0.8,
                     .hz = midiToHz(chord.root + 12),
                     .gain = 0.2f});
        // Drums: kick on one and three, shaker on every half beat.
        playKick(t, barStart, 0.45f);
        playKick(t, barStart + 2 * beat, 0.35f);
        for (int h = 0; h < beatsPerBar * 2; ++h)
            playShaker(t, barStart + h * beat / 2, h % 2 ? 0.07f : 0.04f, seed++);
    }
    return t;
}

} // namespace

SoundRecipe musicRecipe() {
    return {"Audio/nhac_nen.wav", backgroundMusic, 0.8f};
}

} // namespace sound
