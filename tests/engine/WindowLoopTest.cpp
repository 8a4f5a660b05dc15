// The window's events as the game hears them: the left mouse button (or a
// touch SDL turns into it) is the one finger, with y up; Escape, Backspace
// and the phone's Back key are Back; a minimised window or a hidden page is
// in the background; the mouse wheel turns where the pointer is.
#include "EngineFixture.h"

#include "engine/Application.h"
#include "engine/EventListener.h"
#include "engine/WindowLoop.h"

#include <SDL.h>

#include <string>
#include <vector>

using namespace engine;

namespace {
// Keeps the notices in the order they arrive, so a repeated or missing one shows in the
// comparison.
class NoticeRecorder final : public Application {
  public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { heard.push_back("background"); }
    void applicationWillEnterForeground() override { heard.push_back("foreground"); }
    std::vector<std::string> heard;
};

// Builds a left-button or motion event in window pixels, with y down. The event is a union, so
// only the members that belong to its type are filled in.
SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
    }
    return event;
}

SDL_Event window(SDL_WindowEventID what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    // SDL keeps the window event's id in a single byte, hence the cast.
    event.window.event = static_cast<Uint8>(what);
    return event;
}

SDL_Event keyUp(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYUP;
    event.key.keysym.sym = key;
    return event;
}

// Whole numbers are enough here and give text that can be compared exactly.
std::string at(Touch& touch) {
    return std::to_string(static_cast<int>(touch.getLocation().x)) + "," +
           std::to_string(static_cast<int>(touch.getLocation().y));
}
} // namespace

TEST_F(EngineTest, TheMouseIsOneFingerWithYUpAndASecondPressIsNotANewFinger) {
    auto scene = startScene();
    std::vector<std::string> heard;
    auto listener = TouchListener::create();
    listener->onTouchBegan = [&](Touch& touch) {
        heard.push_back("began " + at(touch));
        return true;
    };
    listener->onTouchMoved = [&](Touch& touch) { heard.push_back("moved " + at(touch)); };
    listener->onTouchEnded = [&](Touch& touch) { heard.push_back("ended " + at(touch)); };
    // The listener sits on the scene and tests no box, so it hears a touch anywhere in the frame.
    scene->addEventListener(listener);

    NoticeRecorder app;
    WindowLoop loop(app);
    loop.handle(mouse(SDL_MOUSEMOTION, 5, 5)); // no finger down yet
    // The frame is 660 high and y turns over: 660 - 600 = 60.
    loop.handle(mouse(SDL_MOUSEBUTTONDOWN, 100, 600));
    loop.handle(mouse(SDL_MOUSEBUTTONDOWN, 300, 300)); // a touch while the mouse is down
    loop.handle(mouse(SDL_MOUSEMOTION, 110, 500));
    // This release ends the one finger, at 660 - 400 = 260, although two presses came before it.
    loop.handle(mouse(SDL_MOUSEBUTTONUP, 120, 400));
    // No finger is down any more, so the second release is not heard.
    loop.handle(mouse(SDL_MOUSEBUTTONUP, 300, 300));
    EXPECT_EQ(heard, (std::vector<std::string>{"began 100,60", "moved 110,160", "ended 120,260"}));
}

TEST_F(EngineTest, AHiddenOrMinimisedWindowGoesToTheBackgroundOnceAndComesBackOnce) {
    startScene();
    NoticeRecorder app;
    WindowLoop loop(app);
    loop.handle(window(SDL_WINDOWEVENT_SHOWN)); // already in the foreground
    loop.handle(window(SDL_WINDOWEVENT_HIDDEN));
    // Already in the background since the window was hidden, so this adds no second notice.
    loop.handle(window(SDL_WINDOWEVENT_MINIMIZED));
    // One event is enough to come back, even after both hiding and minimising; the restore that
    // follows changes nothing.
    loop.handle(window(SDL_WINDOWEVENT_SHOWN));
    loop.handle(window(SDL_WINDOWEVENT_RESTORED));
    // A second round shows that the state is ready to change again after a return.
    loop.handle(window(SDL_WINDOWEVENT_MINIMIZED));
    loop.handle(window(SDL_WINDOWEVENT_RESTORED));
    EXPECT_EQ(app.heard, (std::vector<std::string>{"background", "foreground", "background", "foreground"}));
}

TEST_F(EngineTest, EscapeBackspaceAndThePhonesBackAreTheBackKey) {
    auto scene = startScene();
    int backs = 0;
    auto listener = KeyListener::create();
    listener->onKeyReleased = [&](KeyCode key) { backs += key == KeyCode::Back; };
    scene->addEventListener(listener);
    NoticeRecorder app;
    WindowLoop loop(app);
    // The first three keys count as Back; the letter and Return must not.
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_AC_BACK, SDLK_a, SDLK_RETURN}) {
        loop.handle(keyUp(key));
    }
    EXPECT_EQ(backs, 3);
}

TEST_F(EngineTest, TheMouseWheelReachesTheGameWhereThePointerIs) {
    auto scene = startScene();
    std::vector<std::string> heard;
    auto listener = WheelListener::create();
    listener->onWheel = [&](Vec2 location, float notches) {
        // Notches are doubled before the cut to a whole number, so that a half survives: 1.5 is
        // written as 3.
        heard.push_back(std::to_string(static_cast<int>(location.x)) + "," +
                        std::to_string(static_cast<int>(location.y)) + " " +
                        std::to_string(static_cast<int>(notches * 2)));
        return true;
    };
    scene->addEventListener(listener);
    NoticeRecorder app;
    WindowLoop loop(app);
    // Only the precise amount is set and the whole-notch field stays 0, so a result of 3 shows
    // that the loop reads the precise one.
    auto wheel = [](float notches, Uint32 direction, Uint32 device) {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.which = device;
        event.wheel.preciseY = notches;
        event.wheel.direction = direction;
        event.wheel.mouseX = 100;
        event.wheel.mouseY = 600;
        return event;
    };
    loop.handle(wheel(1.5f, SDL_MOUSEWHEEL_NORMAL, 0));
    loop.handle(wheel(1, SDL_MOUSEWHEEL_FLIPPED, 0)); // a "natural" wheel turns the other way
    loop.handle(wheel(0, SDL_MOUSEWHEEL_NORMAL, 0));  // a sideways turn only
    // SDL gives this device id to mouse events it makes from touches; such a turn is not passed
    // on.
    loop.handle(wheel(1, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID));
    // Two of the four turns arrive, at y 660 - 600 = 60, and the flipped one has its sign
    // reversed.
    EXPECT_EQ(heard, (std::vector<std::string>{"100,60 3", "100,60 -2"}));
}
