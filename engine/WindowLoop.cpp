#include "engine/WindowLoop.h"

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/FrameLog.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>

namespace engine {

namespace {
// Window pixels have y down; the game's have y up.
Vec2 gamePoint(int x, int y) {
    return {static_cast<float>(x), director().getWinSize().height - static_cast<float>(y)};
}

bool isBackKey(SDL_Keycode key) {
    return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK;
}
} // namespace

void WindowLoop::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        handle(event);
    }
}

// The left mouse button is the finger; SDL also turns touches into it. A
// second press while the finger is down (a touch and the mouse at once) is
// not a new finger.
void WindowLoop::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        director().end(0);
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT && !fingerDown_) {
            fingerDown_ = true;
            director().touchBegan(gamePoint(event.button.x, event.button.y));
        }
        break;
    case SDL_MOUSEMOTION:
        if (fingerDown_) {
            director().touchMoved(gamePoint(event.motion.x, event.motion.y));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && fingerDown_) {
            fingerDown_ = false;
            director().touchEnded(gamePoint(event.button.x, event.button.y));
        }
        break;
    case SDL_KEYUP:
        if (isBackKey(event.key.keysym.sym)) {
            director().keyReleased(KeyCode::Back);
        }
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        director().invalidateFrame(); // the picture shown may be lost
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
            director().invalidateFrame();
        }
        // A minimised window or a hidden page is in the background.
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED || event.window.event == SDL_WINDOWEVENT_HIDDEN) {
            enterBackground();
        } else if (event.window.event == SDL_WINDOWEVENT_RESTORED ||
                   event.window.event == SDL_WINDOWEVENT_SHOWN) {
            enterForeground();
        }
        break;
    default:
        break;
    }
}

void WindowLoop::enterBackground() {
    if (!background_) {
        background_ = true;
        app_.applicationDidEnterBackground();
    }
}

void WindowLoop::enterForeground() {
    if (background_) {
        background_ = false;
        app_.applicationWillEnterForeground();
    }
}

bool WindowLoop::frame(float dt) {
    director().mainLoopStep(dt);
    frameLog().stepped();
    return director().isAnimating() && director().presentFrameIfChanged();
}

int WindowLoop::runUntilEnd() {
    using SteadyClock = std::chrono::steady_clock;
    auto last = SteadyClock::now();
    while (!director().hasEnded()) {
        frameLog().beginFrame();
        pumpEvents();
        auto now = SteadyClock::now();
        float dt = std::min(0.1f, std::chrono::duration<float>(now - last).count());
        last = now;
        bool drew = frame(dt);
        frameLog().endFrame(drew, director().isInTransition());
        auto spent = std::chrono::duration<double>(SteadyClock::now() - now).count();
        double wait = (director().isAnimating() ? director().getAnimationInterval() : 0.05) - spent;
        if (wait > 0) {
            SDL_Delay(static_cast<Uint32>(wait * 1000));
        }
    }
    return director().exitStatus();
}

} // namespace engine
