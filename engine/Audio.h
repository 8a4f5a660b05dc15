#pragma once
// Background music and sound effects. The front end keeps the state the game
// asks about (what music plays, the volumes) and a log of every effect played;
// a backend makes the sound: SDL_mixer in the window, nothing in headless mode.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct EffectRequest {
    std::string file;
    bool loop = false;
    float pitch = 1.0f;
    float pan = 0.0f;
    float gain = 1.0f;
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual void preloadMusic(const std::string& path) = 0;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    // True from play until the music stops, by a call or by itself (a piece
    // played once ends, a device goes away); paused music still counts.
    virtual bool isMusicPlaying() const = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual void preloadEffect(const std::string& path) = 0;
    virtual void playEffect(const std::string& path, const EffectRequest& request, float effectsVolume) = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual void stopAllEffects() = 0;
};

// Plays sound through SDL_mixer; falls back to silence when no audio device opens.
std::unique_ptr<AudioBackend> makeMixerAudioBackend();
// Records nothing and plays nothing: headless runs and tests.
std::unique_ptr<AudioBackend> makeSilentAudioBackend();

class AudioEngine {
  public:
    AudioEngine();
    ~AudioEngine();

    void setBackend(std::unique_ptr<AudioBackend> backend);
    // Puts a backend in place while the game runs (a window's sound starts
    // after its first frame is shown) and hands it what the game asked for
    // so far: the sounds preloaded, the volumes, and the music playing or
    // paused.
    void takeOverWith(std::unique_ptr<AudioBackend> backend);

    void preloadBackgroundMusic(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // True while the backend really plays the music asked for; a paused piece
    // still counts as playing.
    bool isBackgroundMusicPlaying() const { return music_.has_value() && backend_->isMusicPlaying(); }
    bool isBackgroundMusicPaused() const { return musicPaused_; }
    const std::optional<std::string>& backgroundMusic() const { return music_; }
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }

    void preloadEffect(const std::string& file);
    void playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                    float gain = 1.0f);
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }
    void stopAllEffects();

    // Every effect played since the last call, oldest first.
    std::vector<EffectRequest> takeEffectLog();
    const std::vector<EffectRequest>& effectLog() const { return effectLog_; }
    // Forgets everything: music, volumes and the log (between tests).
    void reset();

  private:
    std::string resolve(const std::string& file) const;

    std::unique_ptr<AudioBackend> backend_;
    std::optional<std::string> music_;
    bool musicLoops_ = false;
    bool musicPaused_ = false;
    // What was preloaded, by resolved path, for a backend that takes over.
    std::vector<std::string> preloadedMusic_;
    std::vector<std::string> preloadedEffects_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    std::vector<EffectRequest> effectLog_;
};

AudioEngine& audio();

} // namespace engine
