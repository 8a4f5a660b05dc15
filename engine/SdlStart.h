#pragma once
// Starting SDL for the game without the desktop services it never uses.
//
// The game reads no typed text, so the table of compose sequences that X
// reads when SDL opens its input method (half a megabyte parsed a character
// at a time in a UTF-8 locale, about 10 ms) is not read. On a display with no
// session bus (a virtual one, a bare X server), libdbus would start a helper
// to launch a bus that has nothing on it for the game; SDL is told there is
// none. A session bus that exists is used as before. Both are set only while
// SDL starts; the environment is as it was afterwards.

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// One environment variable set for the life of the object, then put back.
class ScopedEnvironmentValue {
  public:
    ScopedEnvironmentValue(std::string name, const std::string& value);
    ~ScopedEnvironmentValue();
    ScopedEnvironmentValue(const ScopedEnvironmentValue&) = delete;
    ScopedEnvironmentValue& operator=(const ScopedEnvironmentValue&) = delete;

  private:
    std::string name_;
    std::optional<std::string> before_;
};

// Whether libdbus would find a session bus: its address in the environment,
// or the user's bus socket in XDG_RUNTIME_DIR.
bool sessionBusKnown();

// SDL_Init with the flags, for a window when `window` is set; 0 or SDL's error code.
int startSdl(std::uint32_t flags, bool window);

} // namespace engine
