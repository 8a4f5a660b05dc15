#include "engine/View.h"

#include "engine/FrameLog.h"
#include "engine/Texture.h"
#include "engine/WindowRenderer.h"

#include <SDL.h>

#include <cstdio>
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
    SDL_RenderPresent(sdlRenderer_);
}

} // namespace engine
