#include "engine/View.h"

#include "engine/FrameLog.h"
#include "engine/Texture.h"
#include "engine/WindowRenderer.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace engine {

namespace {
View::Factory& factory() {
    static View::Factory instance;
    return instance;
}
} // namespace

View::View(std::string title, Size frame) : title_(std::move(title)), frameSize_(frame), designSize_(frame) {}
View::~View() = default;

std::unique_ptr<View> View::createWithRect(const std::string& title, Rect frame) {
    if (factory()) {
        return factory()(title, frame.size);
    }
    return std::make_unique<OffscreenView>(title, frame.size);
}

void View::setFactory(Factory f) {
    factory() = std::move(f);
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
    designSize_ = {width, height};
}

OffscreenView::OffscreenView(std::string title, Size frame) : View(std::move(title), frame) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(frame.width),
                                              static_cast<int>(frame.height), 32, Texture::pixelFormat());
    if (!surface_) {
        throw std::runtime_error(std::string("cannot make the offscreen frame: ") + SDL_GetError());
    }
    sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdlRenderer_) {
        throw std::runtime_error(std::string("cannot make the software renderer: ") + SDL_GetError());
    }
    SDL_SetRenderDrawBlendMode(sdlRenderer_, SDL_BLENDMODE_BLEND);
    renderer_ = std::make_unique<Renderer>(sdlRenderer_, frame);
}

OffscreenView::~OffscreenView() {
    renderer_.reset();
    if (sdlRenderer_) {
        SDL_DestroyRenderer(sdlRenderer_);
    }
    if (surface_) {
        SDL_FreeSurface(surface_);
    }
}

WindowView::WindowView(std::string title, Size frame) : View(std::move(title), frame) {
    window_ =
        SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         static_cast<int>(frame.width), static_cast<int>(frame.height), SDL_WINDOW_SHOWN);
    if (!window_) {
        throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
    }
    std::string drawnBy;
    sdlRenderer_ = createWindowRenderer(window_, drawnBy);
    frameLog().note("renderer " + drawnBy);
    drawsIntoWindowPixels_ = drawsStraightIntoTheWindow(sdlRenderer_);
    if (!sdlRenderer_) {
        throw std::runtime_error(std::string("cannot draw into the window: ") + SDL_GetError());
    }
    SDL_RenderSetLogicalSize(sdlRenderer_, static_cast<int>(frame.width), static_cast<int>(frame.height));
    SDL_SetRenderDrawBlendMode(sdlRenderer_, SDL_BLENDMODE_BLEND);
    renderer_ = std::make_unique<Renderer>(sdlRenderer_, frame);
}

WindowView::~WindowView() {
    renderer_.reset();
    if (sdlRenderer_) {
        SDL_DestroyRenderer(sdlRenderer_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
}

void WindowView::present() {
    if (drawsIntoWindowPixels_) {
        presentChangedRows();
    } else {
        SDL_RenderPresent(sdlRenderer_);
    }
}

void WindowView::presentChangedRows() {
    SDL_RenderFlush(sdlRenderer_);
    SDL_Surface* pixels = SDL_GetWindowSurface(window_);
    if (!pixels || SDL_MUSTLOCK(pixels)) {
        SDL_RenderPresent(sdlRenderer_);
        return;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(pixels->w) * pixels->format->BytesPerPixel;
    const int rows = pixels->h;
    auto row = [&](int y) { return static_cast<const unsigned char*>(pixels->pixels) + static_cast<std::ptrdiff_t>(y) * pixels->pitch; };
    auto shown = [&](int y) { return shownRows_.data() + static_cast<std::size_t>(y) * rowBytes; };
    std::vector<SDL_Rect> changed;
    if (shownRows_.size() != rowBytes * static_cast<std::size_t>(rows)) {
        // A new window picture: all of it.
        shownRows_.assign(rowBytes * static_cast<std::size_t>(rows), 0);
        changed.push_back({0, 0, pixels->w, rows});
        for (int y = 0; y < rows; ++y) {
            std::memcpy(shown(y), row(y), rowBytes);
        }
    } else {
        // Runs of changed rows; runs a few rows apart go as one.
        constexpr int kJoinedGap = 8;
        for (int y = 0; y < rows; ++y) {
            if (std::memcmp(row(y), shown(y), rowBytes) == 0) {
                continue;
            }
            std::memcpy(shown(y), row(y), rowBytes);
            if (!changed.empty() && y - (changed.back().y + changed.back().h) <= kJoinedGap) {
                changed.back().h = y + 1 - changed.back().y;
            } else {
                changed.push_back({0, y, pixels->w, 1});
            }
        }
    }
    if (!changed.empty()) {
        SDL_UpdateWindowSurfaceRects(window_, changed.data(), static_cast<int>(changed.size()));
    }
}

} // namespace engine
