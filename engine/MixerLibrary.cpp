#include "engine/MixerLibrary.h"

#include <SDL.h>

#include <mutex>

namespace engine {

namespace {

#ifdef __EMSCRIPTEN__
std::string load(MixerLibrary& mix) {
#define CANDYTRAIL_MIXER_TAKE(name) mix.name = &Mix_##name;
    CANDYTRAIL_MIXER_FUNCTIONS(CANDYTRAIL_MIXER_TAKE)
#undef CANDYTRAIL_MIXER_TAKE
    return {};
}
#else
// The soname of the SDL_mixer 2 the game is built against (Debian's libsdl2-mixer-2.0-0).
constexpr const char* kMixerSoname = "libSDL2_mixer-2.0.so.0";

// Each function looked up by its name; the names not found, or why the library is not there.
std::string load(MixerLibrary& mix) {
    void* library = SDL_LoadObject(kMixerSoname); // never unloaded: kept for the run
    if (!library) {
        return SDL_GetError();
    }
    std::string missing;
    auto find = [&](auto& function, const char* name) {
        function =
            reinterpret_cast<std::remove_reference_t<decltype(function)>>(SDL_LoadFunction(library, name));
        if (!function) {
            missing += missing.empty() ? "missing " : ", ";
            missing += name;
        }
    };
#define CANDYTRAIL_MIXER_FIND(name) find(mix.name, "Mix_" #name);
    CANDYTRAIL_MIXER_FUNCTIONS(CANDYTRAIL_MIXER_FIND)
#undef CANDYTRAIL_MIXER_FIND
    return missing;
}
#endif

} // namespace

const MixerLibrary* mixerLibrary(std::string& why) {
    static MixerLibrary mix;
    static std::string failure;
    static std::once_flag loaded;
    std::call_once(loaded, [] { failure = load(mix); });
    why = failure;
    return failure.empty() ? &mix : nullptr;
}

} // namespace engine
