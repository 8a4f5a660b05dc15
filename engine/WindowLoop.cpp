/*
 * Drives the game from an SDL window. Each turn of the loop drains the event queue, steps the
 * director by the time elapsed, presents a frame if one is due, then sleeps for what remains of
 * the interval. Mouse positions pass through the view's fit before they reach the director. Two
 * flags carry state between events: one ties moves and releases to an accepted press, the other
 * makes background and foreground notices alternate.
 */
#include "engine/WindowLoop.h"

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/FrameLog.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>

namespace engine {

namespace {
Vec2 windowPoint(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

// Window pixels have y down and may show the frame scaled; the game's have y up.
Vec2 gamePoint(int x, int y) {
    // Without a view there is no fit, so the fallback below only flips y by the director's window
    // height.
    if (const View* view = director().getView()) {
        return designPointAt(view->windowFit(), windowPoint(x, y));
    }
    return {static_cast<float>(x), director().getWinSize().height - static_cast<float>(y)};
}

// False on the bars beside a frame shown scaled: a click there touches nothing.
bool showsGame(int x, int y) {
    const View* view = director().getView();
    return !view || showsFrame(view->windowFit(), windowPoint(x, y));
}

// Null when there is no view or it is not a desktop window, so callers test the result before
// using it.
WindowView* realWindow() {
    return dynamic_cast<WindowView*>(director().getView());
}

bool isFullScreenKey(const SDL_KeyboardEvent& key) {
    bool enter = key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER;
    // Auto-repeat is ignored, or holding the key would flip full screen on and off.
    return key.repeat == 0 && (key.keysym.sym == SDLK_F11 || (enter && (key.keysym.mod & KMOD_ALT)));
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
        // A press on a bar leaves fingerDown_ false, so the drag and release that follow it are
        // dropped too.
        if (event.button.button == SDL_BUTTON_LEFT && !fingerDown_ &&
            showsGame(event.button.x, event.button.y)) {
            fingerDown_ = true;
            director().touchBegan(gamePoint(event.button.x, event.button.y));
        }
        break;
    case SDL_MOUSEMOTION:
        // No bar test here or on release: a drag that leaves the picture continues at its border,
        // and the touch still gets its end.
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
    case SDL_MOUSEWHEEL:
        wheelScrolled(event.wheel);
        break;
    case SDL_KEYUP:
        if (isBackKey(event.key.keysym.sym)) {
            director().keyReleased(KeyCode::Back);
        }
        break;
    case SDL_KEYDOWN:
        if (isFullScreenKey(event.key)) {
            if (WindowView* window = realWindow()) {
                window->toggleFullScreen();
            }
        }
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        director().invalidateFrame(); // the picture shown may be lost
        break;
    case SDL_WINDOWEVENT:
        windowChanged(event.window);
        break;
    default:
        break;
    }
}

void WindowLoop::wheelScrolled(const SDL_MouseWheelEvent& wheel) {
    // Wheel events that SDL derives from touch are skipped, as the finger already reports that
    // movement.
    if (wheel.which == SDL_TOUCH_MOUSEID || !showsGame(wheel.mouseX, wheel.mouseY)) {
        return;
    }
    // Away from the player shows what lies above, as in any scrolled page.
    float notches = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.preciseY : wheel.preciseY;
    // A purely sideways scroll has no vertical part and is not passed on.
    if (notches != 0) {
        director().mouseWheel(gamePoint(wheel.mouseX, wheel.mouseY), notches);
    }
}

void WindowLoop::windowChanged(const SDL_WindowEvent& change) {
    WindowView* window = realWindow();
    // A size change runs through this test and the next two: the fit is renewed first, then the
    // placement noted, then the frame invalidated, so the redraw uses the new fit.
    if (change.event == SDL_WINDOWEVENT_SIZE_CHANGED && window) {
        window->windowResized();
    }
    if ((change.event == SDL_WINDOWEVENT_SIZE_CHANGED || change.event == SDL_WINDOWEVENT_MOVED) && window) {
        window->notePlacement();
    }
    if (change.event == SDL_WINDOWEVENT_EXPOSED || change.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        director().invalidateFrame();
    }
    // A minimised window or a hidden page is in the background.
    if (change.event == SDL_WINDOWEVENT_MINIMIZED || change.event == SDL_WINDOWEVENT_HIDDEN) {
        enterBackground();
    } else if (change.event == SDL_WINDOWEVENT_RESTORED || change.event == SDL_WINDOWEVENT_SHOWN) {
        enterForeground();
    }
}

void WindowLoop::enterBackground() {
    // Minimising may bring both a minimised and a hidden event; the flag lets only the first
    // notify the application.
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
    // The step runs even while the director is not animating; the && below then skips presenting.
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
        // After a stall the game advances by at most a tenth of a second: a 2 s pause counts as
        // 0.1 s.
        float dt = std::min(0.1f, std::chrono::duration<float>(now - last).count());
        last = now;
        bool drew = frame(dt);
        frameLog().endFrame(drew, director().isInTransition());
        auto spent = std::chrono::duration<double>(SteadyClock::now() - now).count();
        // Work already done comes off the wait: at an interval of 0.0167 s with 0.005 s spent,
        // 11.7 ms remain and the cast delays 11. While not animating, turns are paced at 50 ms, so
        // events are still polled.
        double wait = (director().isAnimating() ? director().getAnimationInterval() : 0.05) - spent;
        if (wait > 0) {
            SDL_Delay(static_cast<Uint32>(wait * 1000));
        }
    }
    if (WindowView* window = realWindow()) {
        window->savePlacement();
    }
    return director().exitStatus();
}

} // namespace engine
