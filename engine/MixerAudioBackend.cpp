// Sound through SDL_mixer: one music stream and a pool of effect channels.
#include "engine/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

namespace engine {

namespace {

int mixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

class MixerAudioBackend final : public AudioBackend {
  public:
    MixerAudioBackend() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
            Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            std::fprintf(stderr, "audio: no sound device (%s); playing silently\n", SDL_GetError());
            return;
        }
        Mix_AllocateChannels(16);
        open_ = true;
    }

    ~MixerAudioBackend() override {
        if (!open_) {
            return;
        }
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [path, chunk] : chunks_) {
            Mix_FreeChunk(chunk);
        }
        for (auto& [path, music] : music_) {
            Mix_FreeMusic(music);
        }
        Mix_CloseAudio();
    }

    void preloadMusic(const std::string& path) override { music(path); }

    void playMusic(const std::string& path, bool loop) override {
        silentMusicPlays_ = true;
        if (Mix_Music* piece = music(path)) {
            Mix_PlayMusic(piece, loop ? -1 : 1);
        }
    }
    void stopMusic() override {
        silentMusicPlays_ = false;
        if (open_) {
            Mix_HaltMusic();
        }
    }
    // Without a device the music plays silently, as in headless runs.
    bool isMusicPlaying() const override { return open_ ? Mix_PlayingMusic() != 0 : silentMusicPlays_; }
    void pauseMusic() override {
        if (open_) {
            Mix_PauseMusic();
        }
    }
    void resumeMusic() override {
        if (open_) {
            Mix_ResumeMusic();
        }
    }
    void setMusicVolume(float volume) override {
        if (open_) {
            Mix_VolumeMusic(mixerVolume(volume));
        }
    }

    void preloadEffect(const std::string& path) override { chunk(path, 1.0f); }

    void playEffect(const std::string& path, const EffectRequest& request, float effectsVolume) override {
        Mix_Chunk* sound = chunk(path, request.pitch);
        if (!sound) {
            return;
        }
        int channel = Mix_PlayChannel(-1, sound, request.loop ? -1 : 0);
        if (channel < 0) {
            return;
        }
        Mix_Volume(channel, mixerVolume(effectsVolume * request.gain));
        // Pan -1 is all left, +1 all right.
        float pan = std::fmax(-1.0f, std::fmin(1.0f, request.pan));
        auto left = static_cast<Uint8>(std::lround(255 * std::fmin(1.0f, 1.0f - pan)));
        auto right = static_cast<Uint8>(std::lround(255 * std::fmin(1.0f, 1.0f + pan)));
        Mix_SetPanning(channel, left, right);
        effectsVolume_ = effectsVolume;
    }
    void setEffectsVolume(float volume) override {
        if (open_) {
            Mix_Volume(-1, mixerVolume(volume));
        }
        effectsVolume_ = volume;
    }
    void stopAllEffects() override {
        if (open_) {
            Mix_HaltChannel(-1);
        }
    }

  private:
    Mix_Music* music(const std::string& path) {
        if (!open_) {
            return nullptr;
        }
        auto found = music_.find(path);
        if (found != music_.end()) {
            return found->second;
        }
        Mix_Music* piece = Mix_LoadMUS(path.c_str());
        if (!piece) {
            std::fprintf(stderr, "audio: cannot load music %s: %s\n", path.c_str(), Mix_GetError());
        }
        music_[path] = piece;
        return piece;
    }

    // Effects at another pitch are resampled once and kept beside the original.
    Mix_Chunk* chunk(const std::string& path, float pitch) {
        if (!open_) {
            return nullptr;
        }
        std::string key = pitch == 1.0f ? path : path + "@" + std::to_string(pitch);
        auto found = chunks_.find(key);
        if (found != chunks_.end()) {
            return found->second;
        }
        Mix_Chunk* sound = nullptr;
        if (pitch == 1.0f) {
            sound = Mix_LoadWAV(path.c_str());
            if (!sound) {
                std::fprintf(stderr, "audio: cannot load effect %s: %s\n", path.c_str(), Mix_GetError());
            }
        } else if (Mix_Chunk* original = chunk(path, 1.0f)) {
            sound = resampled(original, pitch);
        }
        chunks_[key] = sound;
        return sound;
    }

    static Mix_Chunk* resampled(const Mix_Chunk* original, float pitch) {
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&frequency, &format, &channels);
        if (format != AUDIO_S16SYS || pitch <= 0.0f) {
            return nullptr;
        }
        auto* in = reinterpret_cast<const Sint16*>(original->abuf);
        std::size_t inFrames = original->alen / (sizeof(Sint16) * channels);
        auto outFrames = static_cast<std::size_t>(inFrames / pitch);
        auto* out = static_cast<Sint16*>(SDL_malloc(outFrames * channels * sizeof(Sint16)));
        if (!out) {
            return nullptr;
        }
        for (std::size_t frame = 0; frame < outFrames; ++frame) {
            std::size_t source = std::min(inFrames - 1, static_cast<std::size_t>(frame * pitch));
            for (int c = 0; c < channels; ++c) {
                out[frame * channels + c] = in[source * channels + c];
            }
        }
        Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(out),
                                             static_cast<Uint32>(outFrames * channels * sizeof(Sint16)));
        if (!chunk) {
            SDL_free(out);
            return nullptr;
        }
        chunk->allocated = 1; // Mix_FreeChunk frees the resampled buffer too
        return chunk;
    }

    bool open_ = false;
    bool silentMusicPlays_ = false;
    float effectsVolume_ = 1.0f;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, Mix_Music*> music_;
};

} // namespace

std::unique_ptr<AudioBackend> makeMixerAudioBackend() {
    return std::make_unique<MixerAudioBackend>();
}

} // namespace engine
