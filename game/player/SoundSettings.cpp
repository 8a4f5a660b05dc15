// Music and effects settings and what they do to the audio engine.

#include "player/Database.h"

#include "engine/Audio.h"

#include <array>

namespace {

constexpr const char* kMusic = "Audio/nhac_nen.wav";
constexpr std::array kEffects = {
    "Audio/button_release.wav", "Audio/button_pressed.wav", "Audio/collected.wav",
    "Audio/count.wav",          "Audio/lose.wav",           "Audio/sound_notify.wav",
    "Audio/replace_scene.wav",  "Audio/star.wav",           "Audio/win.wav",
};

float engineVolume(int percent) {
    return static_cast<float>(percent) / 100.0f;
}

// Starts the piece just when no music is playing, so setMusicVol and startSounds can call it
// repeatedly without restarting it.
void keepMusicPlaying() {
    if (!engine::audio().isBackgroundMusicPlaying()) {
        engine::audio().playBackgroundMusic(kMusic, true);
    }
}

} // namespace

void Database::setMusic(bool on) {
    music = on;
}

// The volume decides the flag: 30 switches music on and sets the engine to 0.3, while 0 switches
// it off.
void Database::setMusicVol(int volume) {
    musicVol = volume;
    music = volume > 0;
    // At volume 0 the music goes on silently, so turning it up resumes the piece.
    keepMusicPlaying();
    engine::audio().setBackgroundMusicVolume(engineVolume(volume));
}

// soundFXVol is left alone, so switching off and on again returns to the old volume: with 50 kept
// there, the engine gets 0.0 and then 0.5.
void Database::setSoundFX(bool on) {
    soundFX = on;
    engine::audio().setEffectsVolume(on ? engineVolume(soundFXVol) : 0.0f);
}

void Database::setSoundFXVol(int volume) {
    soundFXVol = volume;
    soundFX = volume > 0;
    engine::audio().setEffectsVolume(engineVolume(volume));
}

// soundsLoaded limits the preloading to the first call; later calls just see to it that music is
// playing.
void Database::startSounds() {
    if (!soundsLoaded) {
        engine::audio().preloadBackgroundMusic(kMusic);
        for (const char* effect : kEffects) {
            engine::audio().preloadEffect(effect);
        }
        soundsLoaded = true;
    }
    keepMusicPlaying();
}
