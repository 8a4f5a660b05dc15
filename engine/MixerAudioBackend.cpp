// Sound through SDL_mixer: one music stream and a pool of effect channels.
#include "engine/Audio.h"
#include "engine/MixerLibrary.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace engine {

namespace {

// Turns a 0 to 1 volume into the mixer's scale of 0 to 128: 0.5 gives 64.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

// Loads each sound once, on first use or preload, and plays it from the cache. The caches own
// their chunks and pieces until the destructor frees them. When the library or the device fails,
// open_ stays false and the lookups in music() and chunk() give null, so play requests fall
// through without a mixer call.
class MixerAudioBackend final : public AudioBackend {
  public:
    MixerAudioBackend() {
        std::string why;
        mix_ = mixerLibrary(why);
        if (!mix_) {
            std::fprintf(stderr, "audio: SDL_mixer cannot be loaded (%s); playing silently\n", why.c_str());
            return;
        }
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
            mix_->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            std::fprintf(stderr, "audio: no sound device (%s); playing silently\n", SDL_GetError());
            return;
        }
        mix_->AllocateChannels(16);
        open_ = true;
    }

    ~MixerAudioBackend() override {
        if (!open_) {
            return;
        }
        // Playback stops before the sounds it reads are freed; channel -1 means every channel.
        mix_->HaltChannel(-1);
        mix_->HaltMusic();
        for (auto& [path, chunk] : chunks_) {
            mix_->FreeChunk(chunk);
        }
        for (auto& [path, music] : music_) {
            mix_->FreeMusic(music);
        }
        mix_->CloseAudio();
    }

    void preloadMusic(const std::string& path) override { music(path); }

    void playMusic(const std::string& path, bool loop) override {
        // Only read without a device, where nothing ends the music but stopMusic, even when loop
        // is false.
        silentMusicPlays_ = true;
        if (Mix_Music* piece = music(path)) {
            // PlayMusic counts plays, so 1 is once; PlayChannel below counts repeats, so there
            // once is 0.
            mix_->PlayMusic(piece, loop ? -1 : 1);
        }
    }
    void stopMusic() override {
        silentMusicPlays_ = false;
        if (open_) {
            mix_->HaltMusic();
        }
    }
    // Without a device the music plays silently, as in headless runs.
    bool isMusicPlaying() const override { return open_ ? mix_->PlayingMusic() != 0 : silentMusicPlays_; }
    void pauseMusic() override {
        if (open_) {
            mix_->PauseMusic();
        }
    }
    void resumeMusic() override {
        if (open_) {
            mix_->ResumeMusic();
        }
    }
    void setMusicVolume(float volume) override {
        if (open_) {
            mix_->VolumeMusic(mixerVolume(volume));
        }
    }

    void preloadEffect(const std::string& path) override { chunk(path, 1.0f); }

    void playEffect(const std::string& path, const EffectRequest& request, float effectsVolume) override {
        Mix_Chunk* sound = chunk(path, request.pitch);
        if (!sound) {
            return;
        }
        int channel = mix_->PlayChannel(-1, sound, request.loop ? -1 : 0);
        // With all 16 channels busy there is none to take, and the effect is dropped.
        if (channel < 0) {
            return;
        }
        // Volume and panning belong to the channel, not the sound, so they are set on every play,
        // once the mixer has chosen the channel.
        mix_->Volume(channel, mixerVolume(effectsVolume * request.gain));
        // Pan -1 is all left, +1 all right.
        float pan = std::fmax(-1.0f, std::fmin(1.0f, request.pan));
        // Each side stays full until the pan moves away from it: pan 0.5 gives left 128 and right
        // 255, pan 0 gives 255 for both.
        auto left = static_cast<Uint8>(std::lround(255 * std::fmin(1.0f, 1.0f - pan)));
        auto right = static_cast<Uint8>(std::lround(255 * std::fmin(1.0f, 1.0f + pan)));
        mix_->SetPanning(channel, left, right);
        effectsVolume_ = effectsVolume;
    }
    void setEffectsVolume(float volume) override {
        if (open_) {
            mix_->Volume(-1, mixerVolume(volume));
        }
        effectsVolume_ = volume;
    }
    void stopAllEffects() override {
        if (open_) {
            mix_->HaltChannel(-1);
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
        Mix_Music* piece = mix_->LoadMUS(path.c_str());
        if (!piece) {
            std::fprintf(stderr, "audio: cannot load music %s: %s\n", path.c_str(), Mix_GetError());
        }
        // A failed load is kept as null too, so it is reported once and not tried again.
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
            sound = mix_->LoadWAV(path.c_str());
            if (!sound) {
                std::fprintf(stderr, "audio: cannot load effect %s: %s\n", path.c_str(), Mix_GetError());
            }
        } else if (Mix_Chunk* original = chunk(path, 1.0f)) {
            sound = resampled(original, pitch);
        }
        chunks_[key] = sound;
        return sound;
    }

    // Copies the nearest earlier frame for each output frame, without blending. At pitch 2, 1000
    // frames become 500 and output frame 3 takes source frame 6; at 0.5 they become 2000 and frame
    // 3 takes frame 1. Gives null unless the device runs on 16-bit samples in native byte order
    // and the pitch is above zero.
    Mix_Chunk* resampled(const Mix_Chunk* original, float pitch) const {
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        mix_->QuerySpec(&frequency, &format, &channels);
        if (format != AUDIO_S16SYS || pitch <= 0.0f) {
            return nullptr;
        }
        auto* in = reinterpret_cast<const Sint16*>(original->abuf);
        // alen counts bytes: in 16-bit stereo a frame is 4 bytes, so 4096 bytes are 1024 frames.
        std::size_t inFrames = original->alen / (sizeof(Sint16) * channels);
        auto outFrames = static_cast<std::size_t>(inFrames / pitch);
        // Taken from SDL's allocator, because Mix_FreeChunk releases the buffer with SDL_free.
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
        Mix_Chunk* chunk = mix_->QuickLoad_RAW(reinterpret_cast<Uint8*>(out),
                                               static_cast<Uint32>(outFrames * channels * sizeof(Sint16)));
        if (!chunk) {
            SDL_free(out);
            return nullptr;
        }
        chunk->allocated = 1; // Mix_FreeChunk frees the resampled buffer too
        return chunk;
    }

    const MixerLibrary* mix_ = nullptr; // loaded for the whole run; set whenever open_ is
    bool open_ = false;
    bool silentMusicPlays_ = false;
    float effectsVolume_ = 1.0f;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, Mix_Music*> music_;
};

} // namespace

// Without a device the caller still gets a backend, one that plays silently.
std::unique_ptr<AudioBackend> makeMixerAudioBackend() {
    return std::make_unique<MixerAudioBackend>();
}

} // namespace engine
