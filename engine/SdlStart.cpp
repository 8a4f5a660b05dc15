/*
 * Starts SDL, and on desktop Linux with a window overrides environment variables around SDL_Init.
 * Other starts call SDL_Init directly.
 */
#include "engine/SdlStart.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

namespace engine {

ScopedEnvironmentValue::ScopedEnvironmentValue(std::string name, const std::string& value)
    : name_(std::move(name)) {
    // The old value is copied before setenv, which may invalidate the pointer from getenv.
    if (const char* old = std::getenv(name_.c_str())) {
        before_ = old;
    }
    setenv(name_.c_str(), value.c_str(), 1);
}

ScopedEnvironmentValue::~ScopedEnvironmentValue() {
    if (before_) {
        setenv(name_.c_str(), before_->c_str(), 1);
    } else {
        // A variable that was unset is removed, not left empty.
        unsetenv(name_.c_str());
    }
}

bool sessionBusKnown() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address) {
        return true;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code error;
    // With the error argument, a failed lookup gives false instead of throwing.
    return runtime && *runtime && std::filesystem::is_socket(std::filesystem::path(runtime) / "bus", error);
}

int startSdl(std::uint32_t flags, bool window) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    if (window) {
        ScopedEnvironmentValue noComposeTable("XCOMPOSEFILE", "/dev/null");
        // An address libdbus turns down at once, instead of launching a bus.
        std::optional<ScopedEnvironmentValue> noBusLaunch;
        if (!sessionBusKnown()) {
            noBusLaunch.emplace("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        }
        // SDL_Init must run inside this block, because the overrides are undone as it closes.
        return SDL_Init(flags);
    }
#else
    (void)window;
#endif
    return SDL_Init(flags);
}

} // namespace engine
