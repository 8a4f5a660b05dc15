/*
 * Turns the game's requests by file name into calls on the backend in place, and keeps enough
 * state to repeat them on another one. Play requests are recorded before the name is resolved to a
 * path, so a sound whose file is not found still shows in the music state or the effect log but
 * never reaches the backend. The engine starts with a silent backend and the pointer is never left
 * null, so the methods use it without a check.
 */
#include "engine/Audio.h"

#include "engine/FileUtils.h"

#include <algorithm>
#include <filesystem>
#include <utility>

namespace engine {

namespace {

class SilentAudioBackend final : public AudioBackend {
  public:
    void preloadMusic(const std::string&) override {}
    // Nothing here ends a piece by itself: even one played without looping counts as playing until
    // stopMusic().
    void playMusic(const std::string&, bool) override { playing_ = true; }
    void stopMusic() override { playing_ = false; }
    bool isMusicPlaying() const override { return playing_; }
    void pauseMusic() override {}
    void resumeMusic() override {}
    void setMusicVolume(float) override {}
    void preloadEffect(const std::string&) override {}
    void playEffect(const std::string&, const EffectRequest&, float) override {}
    void setEffectsVolume(float) override {}
    void stopAllEffects() override {}

  private:
    bool playing_ = false;
};

// Out-of-range volumes are pulled to the nearest end: 1.5 becomes 1 and -0.2 becomes 0.
float clampVolume(float volume) {
    return std::clamp(volume, 0.0f, 1.0f);
}

// Keeps one entry per path, in the order first asked for, so a takeover preloads each sound once.
void remember(std::vector<std::string>& paths, const std::string& path) {
    if (std::find(paths.begin(), paths.end(), path) == paths.end()) {
        paths.push_back(path);
    }
}

} // namespace

std::unique_ptr<AudioBackend> makeSilentAudioBackend() {
    return std::make_unique<SilentAudioBackend>();
}

AudioEngine::AudioEngine() : backend_(makeSilentAudioBackend()) {}
AudioEngine::~AudioEngine() = default;

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // A null backend means silence, which keeps backend_ valid; the new one is then told the
    // volumes set before it came.
    backend_ = backend ? std::move(backend) : makeSilentAudioBackend();
    backend_->setMusicVolume(musicVolume_);
    backend_->setEffectsVolume(effectsVolume_);
}

void AudioEngine::takeOverWith(std::unique_ptr<AudioBackend> backend) {
    // The volumes go over first, so the music does not start at another level.
    setBackend(std::move(backend));
    for (const std::string& path : preloadedMusic_) {
        backend_->preloadMusic(path);
    }
    for (const std::string& path : preloadedEffects_) {
        backend_->preloadEffect(path);
    }
    if (!music_) {
        return;
    }
    if (auto path = resolve(*music_); !path.empty()) {
        backend_->playMusic(path, musicLoops_);
        // Paused music is started and then paused at once, so that a later resume has a piece to
        // continue.
        if (musicPaused_) {
            backend_->pauseMusic();
        }
    }
}

// The browser's asset package carries each sound as Ogg Vorbis beside the
// name the game asks for (a WAV file would be ten times the download); the
// desktop folder has the WAV files alone, so it plays them.
std::string AudioEngine::resolve(const std::string& file) const {
    std::filesystem::path asked(FileUtils::normaliseName(file));
    if (asked.extension() == ".wav") {
        // replace_extension changes asked itself, so the fallback below goes back to file: "a.wav"
        // is looked up as "a.ogg", then as "a.wav".
        std::string compressed = files().fullPathForFilename(asked.replace_extension(".ogg").string());
        if (!compressed.empty()) {
            return compressed;
        }
    }
    return files().fullPathForFilename(file);
}

void AudioEngine::preloadBackgroundMusic(const std::string& file) {
    if (auto path = resolve(file); !path.empty()) {
        remember(preloadedMusic_, path);
        backend_->preloadMusic(path);
    }
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    music_ = FileUtils::normaliseName(file);
    musicLoops_ = loop;
    musicPaused_ = false;
    if (auto path = resolve(file); !path.empty()) {
        backend_->playMusic(path, loop);
    }
}

void AudioEngine::stopBackgroundMusic() {
    music_.reset();
    musicPaused_ = false;
    backend_->stopMusic();
}

void AudioEngine::pauseBackgroundMusic() {
    if (music_) {
        musicPaused_ = true;
        backend_->pauseMusic();
    }
}

void AudioEngine::resumeBackgroundMusic() {
    // Only a pause made through this class is undone; a second resume does not reach the backend.
    if (music_ && musicPaused_) {
        musicPaused_ = false;
        backend_->resumeMusic();
    }
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    backend_->setMusicVolume(musicVolume_);
}

void AudioEngine::preloadEffect(const std::string& file) {
    if (auto path = resolve(file); !path.empty()) {
        remember(preloadedEffects_, path);
        backend_->preloadEffect(path);
    }
}

void AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    EffectRequest request{FileUtils::normaliseName(file), loop, pitch, pan, gain};
    // A long session without dumps keeps only the recent history.
    constexpr std::size_t kLogLimit = 4096;
    // At 4096 entries the oldest 2048 go in one move, so the new effect makes 2049 and the next
    // trim is far off.
    if (effectLog_.size() >= kLogLimit) {
        effectLog_.erase(effectLog_.begin(), effectLog_.begin() + kLogLimit / 2);
    }
    effectLog_.push_back(request);
    if (auto path = resolve(file); !path.empty()) {
        backend_->playEffect(path, request, effectsVolume_);
    }
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    backend_->setEffectsVolume(effectsVolume_);
}

void AudioEngine::stopAllEffects() {
    backend_->stopAllEffects();
}

std::vector<EffectRequest> AudioEngine::takeEffectLog() {
    return std::exchange(effectLog_, {});
}

void AudioEngine::reset() {
    stopBackgroundMusic();
    stopAllEffects();
    musicVolume_ = 1.0f;
    effectsVolume_ = 1.0f;
    effectLog_.clear();
    // With these lists empty, a backend that takes over later is handed none of the earlier
    // sounds.
    preloadedMusic_.clear();
    preloadedEffects_.clear();
}

AudioEngine& audio() {
    static AudioEngine instance;
    return instance;
}

} // namespace engine
