// The nine sound effects. Each is short, soft at its edges and in the same
// bright, toy-like key (C major) as the music.
#include "Instruments.h"
#include "SoundBook.h"

namespace sound {

namespace {

// Clicks are quieter than the rest, as they come with every touch.

// A finger goes down on a button: a short, low pop.
Track buttonPressed() {
    Track t(0.09);
    playGlide(t, {.start = 0, .length = 0.06, .gain = 0.6f}, 720, 420);
    return t;
}

// The finger lifts: a lighter pop going up.
Track buttonReleased() {
    Track t(0.1);
    playGlide(t, {.start = 0, .length = 0.07, .gain = 0.5f}, 520, 980);
    return t;
}

// A candy is eaten: a quick sparkling two-note chime.
Track collected() {
    Track t(0.75);
    playMarimba(t, {.start = 0.0, .length = 0.12, .hz = midiToHz(84), .gain = 0.45f, .pan = -0.1f});
    playBell(t, {.start = 0.06, .length = 0.3, .hz = midiToHz(91), .gain = 0.3f, .pan = 0.1f});
    return t;
}

// One thing is counted or pointed at: a single wooden tick.
Track count() {
    Track t(0.45);
    playMarimba(t, {.start = 0, .length = 0.1, .hz = midiToHz(79), .gain = 0.6f});
    return t;
}

// The level is lost: a sad little trombone going down.
Track lose() {
    Track t(1.9);
    const double notes[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i)
        playHorn(t, {.start = i * 0.32, .length = 0.26, .hz = midiToHz(notes[i]), .gain = 0.22f}, 0.004);
    playHorn(t, {.start = 0.96, .length = 0.7, .hz = midiToHz(64), .gain = 0.22f}, 0.025);
    return t;
}

// Something wants attention: a friendly ding-dong.
Track notify() {
    Track t(1.1);
    playBell(t, {.start = 0, .length = 0.3, .hz = midiToHz(81), .gain = 0.35f, .pan = -0.15f});
    playBell(t, {.start = 0.22, .length = 0.5, .hz = midiToHz(76), .gain = 0.35f, .pan = 0.15f});
    return t;
}

// A new message or page slides in: a soft whoosh with a chime on top.
Track replaceScene() {
    Track t(0.7);
    playWhoosh(t, 0, 0.45, 0.5f, 7);
    playBell(t, {.start = 0.32, .length = 0.25, .hz = midiToHz(88), .gain = 0.16f});
    return t;
}

// A star is won: a glittering run up.
Track star() {
    Track t(1.0);
    const double notes[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i)
        playBell(t, {.start = i * 0.07,
                     .length = 0.3,
                     .hz = midiToHz(notes[i]),
                     .gain = 0.24f,
                     .pan = static_cast<float>(-0.3 + 0.2 * i)});
    return t;
}

// The level is won: a short fanfare ending on a held chord.
Track win() {
    Track t(2.2);
    const double run[] = {72, 76, 79};
    for (int i = 0; i < 3; ++i)
        playMarimba(t, {.start = i * 0.13, .length = 0.12, .hz = midiToHz(run[i]), .gain = 0.4f});
    for (double note : {72.0, 76.0, 79.0, 84.0})
        playHorn(t,
                 {.start = 0.42,
                  .length = 0.9,
                  .hz = midiToHz(note),
                  .gain = 0.1f,
                  .pan = static_cast<float>((note - 78) / 12)},
                 0.006);
    playBell(t, {.start = 0.42, .length = 1.0, .hz = midiToHz(96), .gain = 0.18f});
    playBass(t, {.start = 0.42, .length = 0.8, .hz = midiToHz(48), .gain = 0.3f});
    return t;
}

} // namespace

std::vector<SoundRecipe> effectRecipes() {
    return {{"Audio/button_pressed.wav", buttonPressed, 0.5f},
            {"Audio/button_release.wav", buttonReleased, 0.45f},
            {"Audio/collected.wav", collected},
            {"Audio/count.wav", count, 0.6f},
            {"Audio/lose.wav", lose},
            {"Audio/sound_notify.wav", notify},
            {"Audio/replace_scene.wav", replaceScene},
            {"Audio/star.wav", star},
            {"Audio/win.wav", win}};
}

} // namespace sound
