#include "engine/View.h"

#include "engine/FrameLog.h"
#include "engine/Texture.h"
#include "engine/WindowRenderer.h"
#include "engine/X11Present.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace engine {

namespace {
View::Factory& factory() {
    static View::Factory instance;
    return instance;
}
} // namespace

View::View(std::string title, Size frame)
    : title_(std::move(title)), frameSize_(frame), designSize_(frame), fit_(fitIntoWindow(frame, frame)) {}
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
    renderer_->drawOwnPixelsInto([this] { return surface_; });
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

namespace {
// The smallest window: a quarter of the frame each way, so the game can
// still be seen and touched.
Size smallestWindow(Size frame) {
    return {std::max(1.0f, std::floor(frame.width / 4)), std::max(1.0f, std::floor(frame.height / 4))};
}

#ifndef __EMSCRIPTEN__ // the page's canvas has no place on a desktop
Rect rectOf(const SDL_Rect& r) {
    return Rect(static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
                static_cast<float>(r.h));
}

std::vector<Rect> usableDisplayAreas() {
    std::vector<Rect> areas;
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_Rect area;
        if (SDL_GetDisplayUsableBounds(display, &area) == 0) {
            areas.push_back(rectOf(area));
        }
    }
    return areas;
}
#endif

Size windowSizeOf(SDL_Window* window) {
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}
} // namespace

WindowView::WindowView(std::string title, Size frame, bool keepsPlacement)
    : View(std::move(title), frame), drawFit_(fitIntoWindow(frame, frame)), keepsPlacement_(keepsPlacement) {
    window_ = openWindow(keepsPlacement);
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
#ifdef __EMSCRIPTEN__
    // The page sizes the canvas; SDL fits the frame into it as it always has.
    SDL_RenderSetLogicalSize(sdlRenderer_, static_cast<int>(frame.width), static_cast<int>(frame.height));
#endif
    SDL_SetRenderDrawBlendMode(sdlRenderer_, SDL_BLENDMODE_BLEND);
    renderer_ = std::make_unique<Renderer>(sdlRenderer_, frame);
    renderer_->drawOwnPixelsInto([this] { return framePixelsToDrawInto(); });
    windowResized();
}

SDL_Window* WindowView::openWindow(bool keepsPlacement) {
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    Size size = frameSize_;
    Uint32 flags = SDL_WINDOW_SHOWN;
#ifdef __EMSCRIPTEN__
    (void)keepsPlacement;
#else
    flags |= SDL_WINDOW_RESIZABLE;
    if (keepsPlacement) {
        keptPlacement_ = loadWindowPlacement();
    }
    // A placement kept for another frame size does not fit this run.
    if (keptPlacement_ && keptPlacement_->design == frameSize_) {
        std::vector<Rect> displays = usableDisplayAreas();
        Size usable = displays.empty() ? Size{} : displays.front().size;
        size = sizeOnDesktop(keptPlacement_->size, usable, smallestWindow(frameSize_));
        if (const auto& at = keptPlacement_->position;
            at && isReachable(Rect(at->x, at->y, size.width, size.height), displays)) {
            x = static_cast<int>(at->x);
            y = static_cast<int>(at->y);
        }
        if (keptPlacement_->fullScreen) {
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        }
    }
#endif
    SDL_Window* window = SDL_CreateWindow(title_.c_str(), x, y, static_cast<int>(size.width),
                                          static_cast<int>(size.height), flags);
    if (window) {
        Size smallest = smallestWindow(frameSize_);
        SDL_SetWindowMinimumSize(window, static_cast<int>(smallest.width), static_cast<int>(smallest.height));
        placement_ = WindowPlacement{frameSize_, size, std::nullopt, false};
        if (x != SDL_WINDOWPOS_CENTERED) {
            placement_.position = Vec2(static_cast<float>(x), static_cast<float>(y));
        }
    }
    return window;
}

WindowView::~WindowView() {
    renderer_.reset();
    if (frameTexture_) {
        SDL_DestroyTexture(frameTexture_);
    }
    for (SDL_Renderer* sdl : {sharedRenderer_, sdlRenderer_}) {
        if (sdl) {
            Texture::releaseCopiesFor(sdl);
            SDL_DestroyRenderer(sdl);
        }
    }
    ownPresent_.reset(); // after the renderer over its image, before the window it puts into
    if (window_) {
        SDL_DestroyWindow(window_);
    }
}

void WindowView::windowResized() {
#ifndef __EMSCRIPTEN__
    fit_ = fitIntoWindow(frameSize_, windowSizeOf(window_));
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &width, &height);
    drawFit_ = fitIntoWindow(frameSize_, {static_cast<float>(width), static_cast<float>(height)});
    useFrameTexture(!drawFit_.isExact());
#endif
    chooseDrawTarget();
}

void WindowView::chooseDrawTarget() {
    X11Present* own = drawsIntoWindowPixels_ && !frameTexture_ && drawFit_.isExact() ? ownPresent() : nullptr;
    if (own && !sharedRenderer_) {
        sharedRenderer_ = SDL_CreateSoftwareRenderer(own->frame());
        if (!sharedRenderer_) {
            std::fprintf(stderr, "the window is shown by SDL's put: no renderer for the shared image: %s\n",
                         SDL_GetError());
            loseOwnPresent();
            own = nullptr;
        } else {
            SDL_SetRenderDrawBlendMode(sharedRenderer_, SDL_BLENDMODE_BLEND);
        }
    }
    const bool shared = own != nullptr;
    if (shared != drawsIntoSharedImage_) {
        // The picture the other way shows is not the one on the screen.
        showWholeFrame_ = true;
    }
    drawsIntoSharedImage_ = shared;
    renderer_->drawWith(shared ? sharedRenderer_ : sdlRenderer_);
}

void WindowView::useFrameTexture(bool scaled) {
    if (!scaled) {
        if (frameTexture_) {
            SDL_SetRenderTarget(sdlRenderer_, nullptr);
            SDL_DestroyTexture(frameTexture_);
            frameTexture_ = nullptr;
        }
        return;
    }
    if (!frameTexture_) {
        frameTexture_ =
            SDL_CreateTexture(sdlRenderer_, Texture::pixelFormat(), SDL_TEXTUREACCESS_TARGET,
                              static_cast<int>(frameSize_.width), static_cast<int>(frameSize_.height));
        if (!frameTexture_) {
            // Still playable: the frame stays unscaled in the window's corner.
            std::fprintf(stderr, "the frame cannot be scaled to the window: %s\n", SDL_GetError());
            fit_ = drawFit_ =
                WindowFit{frameSize_, fit_.window, 1, Rect(0, 0, frameSize_.width, frameSize_.height)};
            return;
        }
        SDL_SetTextureScaleMode(frameTexture_, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(frameTexture_, SDL_BLENDMODE_NONE);
    }
    SDL_SetRenderTarget(sdlRenderer_, frameTexture_);
}

SDL_Surface* WindowView::framePixelsToDrawInto() {
    if (!drawsIntoSharedImage_) {
        return windowPixelsToDrawInto();
    }
    // The server may still be reading the last frame put from the image. Should
    // it not answer, this frame is drawn there still and present() hands it to SDL.
    if (!ownPresentLost_ && !ownPresent_->waitUntilRead()) {
        loseOwnPresent();
    }
    return ownPresent_->frame();
}

SDL_Surface* WindowView::windowPixelsToDrawInto() const {
#ifdef __EMSCRIPTEN__
    return nullptr;
#else
    // Only SDL's software renderer draws into the window's own pixels, and
    // not while the frame goes through a texture to be scaled. The window
    // makes its pixels anew when resized, which SDL_GetWindowSurface gives.
    return drawsIntoWindowPixels_ && !frameTexture_ ? SDL_GetWindowSurface(window_) : nullptr;
#endif
}

void WindowView::present() {
    if (drawsIntoSharedImage_) {
        presentSharedImage();
        return;
    }
    if (!frameTexture_) {
        if (drawsIntoWindowPixels_) {
            presentChangedRows();
        } else {
            SDL_RenderPresent(sdlRenderer_);
        }
        return;
    }
    // SDL's put on its own connection must not overtake the last of ours.
    finishShowing();
    // The window shows it scaled now: a later frame at its own size shows whole.
    showWholeFrame_ = true;
    // The frame drawn at its own size goes onto the window scaled, between black bars.
    SDL_SetRenderTarget(sdlRenderer_, nullptr);
    SDL_SetRenderDrawColor(sdlRenderer_, 0, 0, 0, 255);
    SDL_RenderClear(sdlRenderer_);
    const Rect& frame = drawFit_.frame;
    SDL_Rect target{static_cast<int>(frame.minX()), static_cast<int>(frame.minY()),
                    static_cast<int>(frame.size.width), static_cast<int>(frame.size.height)};
    SDL_RenderCopy(sdlRenderer_, frameTexture_, nullptr, &target);
    SDL_RenderPresent(sdlRenderer_);
    SDL_SetRenderTarget(sdlRenderer_, frameTexture_);
}

bool WindowView::isFullScreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void WindowView::toggleFullScreen() {
#ifndef __EMSCRIPTEN__
    bool on = !isFullScreen();
    if (on) {
        notePlacement();
    }
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        std::fprintf(stderr, "the window cannot %s full screen: %s\n", on ? "go" : "leave", SDL_GetError());
    } else if (!on) {
        // Not every desktop gives the window its size back by itself.
        SDL_SetWindowSize(window_, static_cast<int>(placement_.size.width),
                          static_cast<int>(placement_.size.height));
        if (placement_.position) {
            SDL_SetWindowPosition(window_, static_cast<int>(placement_.position->x),
                                  static_cast<int>(placement_.position->y));
        }
    }
    windowResized();
#endif
}

void WindowView::notePlacement() {
    Uint32 flags = SDL_GetWindowFlags(window_);
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) {
        return;
    }
    placement_.size = windowSizeOf(window_);
    int x = 0, y = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    placement_.position = Vec2(static_cast<float>(x), static_cast<float>(y));
}

void WindowView::savePlacement() {
    if (!keepsPlacement_) {
        return;
    }
    notePlacement();
    placement_.fullScreen = isFullScreen();
    if (placement_ != keptPlacement_) {
        saveWindowPlacement(placement_);
        keptPlacement_ = placement_;
    }
}

namespace {
// The rows of `pixels` that differ from the frame shown (all of them when
// `whole`) are copied into it, as rectangles; rows a few apart go as one.
std::vector<SDL_Rect> copyChangedRows(const SDL_Surface& pixels, unsigned char* shown, bool whole) {
    const std::size_t rowBytes = static_cast<std::size_t>(pixels.w) * pixels.format->BytesPerPixel;
    auto row = [&](int y) {
        return static_cast<const unsigned char*>(pixels.pixels) +
               static_cast<std::ptrdiff_t>(y) * pixels.pitch;
    };
    auto shownRow = [&](int y) { return shown + static_cast<std::size_t>(y) * rowBytes; };
    std::vector<SDL_Rect> changed;
    constexpr int kJoinedGap = 8;
    for (int y = 0; y < pixels.h; ++y) {
        if (!whole && std::memcmp(row(y), shownRow(y), rowBytes) == 0) {
            continue;
        }
        std::memcpy(shownRow(y), row(y), rowBytes);
        if (!changed.empty() && y - (changed.back().y + changed.back().h) <= kJoinedGap) {
            changed.back().h = y + 1 - changed.back().y;
        } else {
            changed.push_back({0, y, pixels.w, 1});
        }
    }
    return changed;
}
} // namespace

void WindowView::presentSharedImage() {
    SDL_RenderFlush(sharedRenderer_);
    if (ownPresentLost_) {
        fallBackToSdl();
        return;
    }
    // Every frame drawn redraws every row: the whole image goes.
    ownPresent_->put({RowRun{0, ownPresent_->frame()->h}});
    showWholeFrame_ = false;
}

void WindowView::loseOwnPresent() {
    ownPresentLost_ = true;
    ownPresent_->letGo();
}

void WindowView::fallBackToSdl() {
    chooseDrawTarget(); // the window's own renderer, from now on
    SDL_Surface* pixels = SDL_GetWindowSurface(window_);
    SDL_Surface* frame = ownPresent_->frame();
    if (!pixels || SDL_MUSTLOCK(pixels)) {
        return; // the next frame is drawn by the window's renderer and shown as it can be
    }
    SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(frame, nullptr, pixels, nullptr);
    showWholeFrame_ = true;
    presentThroughSdl(*pixels);
}

void WindowView::presentChangedRows() {
    SDL_RenderFlush(sdlRenderer_);
    SDL_Surface* pixels = SDL_GetWindowSurface(window_);
    if (!pixels || SDL_MUSTLOCK(pixels)) {
        finishShowing();
        SDL_RenderPresent(sdlRenderer_);
        return;
    }
#ifdef CANDYTRAIL_X11_PRESENT
    if (!firstFrameShown_) {
        // The first frame goes whole by SDL's put and keeps no copy: on a
        // display that takes no shared image this is SDL's start as before.
        firstFrameShown_ = true;
        SDL_UpdateWindowSurface(window_);
        return;
    }
#endif
    presentThroughSdl(*pixels);
}

void WindowView::presentThroughSdl(const SDL_Surface& pixels) {
    const std::size_t rowBytes = static_cast<std::size_t>(pixels.w) * pixels.format->BytesPerPixel;
    const std::size_t frameBytes = rowBytes * static_cast<std::size_t>(pixels.h);
    if (shownRows_.size() != frameBytes) {
        shownRows_.assign(frameBytes, 0); // a new window picture: all of it
        showWholeFrame_ = true;
    }
    std::vector<SDL_Rect> changed = copyChangedRows(pixels, shownRows_.data(), showWholeFrame_);
    showWholeFrame_ = false;
    firstFrameShown_ = true;
    if (!changed.empty()) {
        SDL_UpdateWindowSurfaceRects(window_, changed.data(), static_cast<int>(changed.size()));
    }
}

X11Present* WindowView::ownPresent() {
#ifdef CANDYTRAIL_X11_PRESENT
    if (!ownPresent_ && !ownPresentTried_) {
        ownPresentTried_ = true;
        SDL_Surface* pixels = SDL_GetWindowSurface(window_);
        ownPresent_ = pixels ? X11Present::open(window_, static_cast<int>(frameSize_.width),
                                                static_cast<int>(frameSize_.height), pixels->format->format)
                             : nullptr;
        frameLog().note(ownPresent_ ? "drawn into an image shared with the X server, shown without waiting"
                                    : "shown by SDL's put");
    }
#endif
    return ownPresentLost_ ? nullptr : ownPresent_.get();
}

void WindowView::finishShowing() {
    if (showsWithoutWaiting() && !ownPresent_->waitUntilRead()) {
        loseOwnPresent();
        if (drawsIntoSharedImage_) {
            fallBackToSdl(); // the frame last drawn is still in the image
        }
    }
}

} // namespace engine
