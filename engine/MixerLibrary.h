#pragma once
// SDL_mixer, loaded when the sound starts rather than with the game. On the
// desktop the library and the fourteen it brings (MIDI, MP3, FLAC, Opus and
// theirs) were mapped and bound before the game's first line ran, a few
// milliseconds of every start; a window's sound starts after its first frame
// is shown, and the library comes with it. The browser build has it built in.

#include <SDL_mixer.h>

#include <string>

namespace engine {

// The functions of SDL_mixer the game's sound uses, each named without its
// "Mix_" (one list, so that the declarations and the loading agree).
#define CANDYTRAIL_MIXER_FUNCTIONS(FUNCTION)                                                                 \
    FUNCTION(OpenAudio)                                                                                      \
    FUNCTION(CloseAudio)                                                                                     \
    FUNCTION(QuerySpec)                                                                                      \
    FUNCTION(AllocateChannels)                                                                               \
    FUNCTION(LoadMUS)                                                                                        \
    FUNCTION(FreeMusic)                                                                                      \
    FUNCTION(PlayMusic)                                                                                      \
    FUNCTION(HaltMusic)                                                                                      \
    FUNCTION(PauseMusic)                                                                                     \
    FUNCTION(ResumeMusic)                                                                                    \
    FUNCTION(PlayingMusic)                                                                                   \
    FUNCTION(VolumeMusic)                                                                                    \
    FUNCTION(LoadWAV)                                                                                        \
    FUNCTION(QuickLoad_RAW)                                                                                  \
    FUNCTION(FreeChunk)                                                                                      \
    FUNCTION(PlayChannel)                                                                                    \
    FUNCTION(HaltChannel)                                                                                    \
    FUNCTION(Volume)                                                                                         \
    FUNCTION(SetPanning)

struct MixerLibrary {
#define CANDYTRAIL_MIXER_DECLARE(name) decltype(&Mix_##name) name = nullptr;
    CANDYTRAIL_MIXER_FUNCTIONS(CANDYTRAIL_MIXER_DECLARE)
#undef CANDYTRAIL_MIXER_DECLARE
};

// The library, loaded on the first call and kept for the rest of the run
// (the sound thread may run its code until the process ends); null, with
// the reason in `why`, when it or one of its functions cannot be found.
const MixerLibrary* mixerLibrary(std::string& why);

} // namespace engine
