#pragma once
// The frame loop of a real window (the desktop's, or the page's canvas in a
// browser): SDL's events become the one finger, the Back key, the mouse
// wheel's scrolling and the background and foreground notices; on the desktop
// the window resizes and F11 or Alt+Enter makes it full screen. Each frame
// steps the game and draws it.

#include <SDL_events.h>

namespace engine {

class Application;

class WindowLoop {
  public:
    // The application must outlive the loop.
    explicit WindowLoop(Application& app) : app_(app) {}

    // Hands every waiting SDL event to the game.
    void pumpEvents();
    // Hands one event to the game: the finger, the Back key, background and foreground.
    void handle(const SDL_Event& event);
    // One frame of `dt` seconds: the game's step, then the drawing, unless the
    // game is in the background or the picture has not changed. Returns whether it drew.
    bool frame(float dt);
    // The desktop's loop: frames at the director's interval until the game
    // ends, when the window keeps its place for the next start.
    int runUntilEnd();

  private:
    void wheelScrolled(const SDL_MouseWheelEvent& wheel);
    void windowChanged(const SDL_WindowEvent& change);
    void enterBackground();
    void enterForeground();

    Application& app_;
    bool fingerDown_ = false;
    bool background_ = false;
};

} // namespace engine
