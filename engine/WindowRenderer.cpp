#include "engine/WindowRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace engine {

namespace {

constexpr unsigned kGlRenderer = 0x1F01; // GL_RENDERER

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// A graphics card's driver shows itself as a device: a render node of the
// kernel's DRM (every Mesa hardware driver) or NVIDIA's own. With neither,
// an OpenGL can only be one drawn by the processor, and looking at it (it
// costs some 80 ms and 70 MiB here) would tell nothing new. Elsewhere than
// Linux, the accelerated renderer is looked at.
bool graphicsDevicePresent() {
#ifdef __linux__
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        if (entry.path().filename().string().rfind("renderD", 0) == 0) {
            return true;
        }
    }
    return std::filesystem::exists("/dev/nvidia0", error);
#else
    return true;
#endif
}

// The OpenGL renderer string of the renderer's context, or "" when it does not draw with OpenGL.
std::string openGlRendererOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).rfind("opengl", 0) != 0) {
        return {};
    }
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "";
}

std::string nameOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 ? info.name : "?";
}

SDL_Renderer* softwareToTheWindow(SDL_Window* window) {
    // Straight into the window's own pixels, not through an OpenGL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

SDL_Renderer* asSdlChooses(SDL_Window* window) {
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    return renderer ? renderer : SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

} // namespace

bool drawsStraightIntoTheWindow(SDL_Renderer* renderer) {
    const char* acceleration = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    return renderer && nameOf(renderer) == "software" && acceleration &&
           std::string_view(acceleration) == "0";
}

bool isSoftwareOpenGl(std::string_view glRenderer) {
    const std::string lower = lowerCase(glRenderer);
    constexpr std::array<std::string_view, 4> processorDrawn = {"llvmpipe", "softpipe", "software rasterizer",
                                                                "swrast"};
    return std::any_of(processorDrawn.begin(), processorDrawn.end(),
                       [&](std::string_view name) { return lower.find(name) != std::string::npos; });
}

RendererPlan planRenderer(bool driverNamedByUser, bool devicePresent, bool browser) {
    if (driverNamedByUser || browser) {
        return RendererPlan::AsSdlChooses;
    }
    return devicePresent ? RendererPlan::AcceleratedUnlessSoftGl : RendererPlan::Software;
}

SDL_Renderer* createWindowRenderer(SDL_Window* window, std::string& name) {
#ifdef __EMSCRIPTEN__
    constexpr bool browser = true;
#else
    constexpr bool browser = false;
#endif
    const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool namedByUser = named && *named;
    RendererPlan plan =
        planRenderer(namedByUser, !namedByUser && !browser && graphicsDevicePresent(), browser);
    SDL_Renderer* renderer = nullptr;
    if (plan == RendererPlan::AcceleratedUnlessSoftGl) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        std::string gl = renderer ? openGlRendererOf(renderer) : std::string();
        if (renderer && !isSoftwareOpenGl(gl)) {
            name = nameOf(renderer) + (gl.empty() ? "" : " (" + gl + ")");
            return renderer;
        }
        if (renderer) {
            SDL_DestroyRenderer(renderer);
        }
        plan = RendererPlan::Software;
        name = "software, straight to the window (the OpenGL here is " + (gl.empty() ? "missing" : gl) + ")";
    }
    if (plan == RendererPlan::Software) {
        renderer = softwareToTheWindow(window);
        if (name.empty()) {
            name = "software, straight to the window (no graphics device)";
        }
        return renderer ? renderer : asSdlChooses(window);
    }
    renderer = asSdlChooses(window);
    name = renderer ? nameOf(renderer) : "";
    return renderer;
}

} // namespace engine
