#pragma once
// What the game draws into: a desktop window, or an offscreen frame in
// headless mode. The design resolution maps the game's coordinates onto it.

#include "engine/Geometry.h"
#include "engine/Renderer.h"
#include "engine/WindowFit.h"
#include "engine/WindowPlacement.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Surface;

namespace engine {

class X11Present;

enum class ResolutionPolicy { ExactFit, NoBorder, ShowAll };

class View {
  public:
    virtual ~View();

    // Makes the view through the factory the running backend installed
    // (an offscreen view when none did).
    static std::unique_ptr<View> createWithRect(const std::string& title, Rect frame);
    using Factory = std::function<std::unique_ptr<View>(const std::string& title, Size frame)>;
    static void setFactory(Factory factory);

    const std::string& getTitle() const { return title_; }
    Size getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return designSize_; }

    virtual bool isWindow() const { return false; }
    // The renderer that draws frames into this view.
    virtual Renderer& renderer() = 0;
    // Shows the frame just drawn (a window flips its buffers).
    virtual void present() {}
    // The picture on the screen is lost (the window was uncovered): the next
    // present shows the whole frame.
    virtual void pictureLost() {}
    // Where the frame is shown among the pixels that clicks count in; an
    // offscreen view shows it pixel for pixel.
    const WindowFit& windowFit() const { return fit_; }

  protected:
    View(std::string title, Size frame);
    std::string title_;
    Size frameSize_;
    Size designSize_;
    WindowFit fit_;
};

// Draws into an RGBA surface with SDL's software renderer.
class OffscreenView final : public View {
  public:
    OffscreenView(std::string title, Size frame);
    ~OffscreenView() override;
    Renderer& renderer() override { return *renderer_; }
    SDL_Surface* surface() const { return surface_; }

  private:
    SDL_Surface* surface_ = nullptr;
    struct SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
};

// A desktop window with its own (hardware when available) renderer. The
// player may resize it or make it full screen: the frame keeps its size and
// is shown scaled to fit, with bars where the shapes differ.
class WindowView final : public View {
  public:
    // A window that keeps its place opens as the last one was left (see
    // WindowPlacement) and keeps its place again when the game ends.
    WindowView(std::string title, Size frame, bool keepsPlacement = false);
    ~WindowView() override;
    bool isWindow() const override { return true; }
    Renderer& renderer() override { return *renderer_; }
    void present() override;
    void pictureLost() override { showWholeFrame_ = true; }
    // Waits until the display holds the frame last shown: the X server may
    // still be reading it after present() (for reading the screen back).
    void finishShowing();
    // Whether frames go to the display without waiting for it (X11Present).
    bool showsWithoutWaiting() const { return ownPresent_ != nullptr; }
    SDL_Window* window() const { return window_; }
    bool isOpen() const { return window_ != nullptr; }

    // The window's size changed: the frame is fitted to it again.
    void windowResized();
    // In a browser the page's own full screen is the browser's: nothing here.
    void toggleFullScreen();
    bool isFullScreen() const;
    // Notes the window's size and place while it is out of full screen.
    void notePlacement();
    // Keeps the window's place for the next start, when it keeps one.
    void savePlacement();

  private:
    // Drawn by SDL's software renderer into the window's own pixels: only
    // the rows that differ from the frame shown before go to the screen,
    // through our own present where the display allows, else through SDL's.
    void presentChangedRows();
    void presentThroughSdl(const SDL_Surface& pixels);
    // The present that does not wait for the display, set up on first use
    // and again when the window's pixels change size; null where there is none.
    X11Present* ownPresentFor(const SDL_Surface& pixels);
    // The own present failed: SDL's put shows the whole frame from now on.
    void dropOwnPresent();
    // The window's pixels when the renderer may write them itself, else null.
    SDL_Surface* windowPixelsToDrawInto() const;
    SDL_Window* openWindow(bool keepsPlacement);
    // The frame is drawn into a texture of its own size when the window shows it scaled.
    void useFrameTexture(bool scaled);

    SDL_Window* window_ = nullptr;
    struct SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    bool drawsIntoWindowPixels_ = false;
    // The next frame goes to the screen whole (the picture there was lost).
    bool showWholeFrame_ = true;
    // Owned; the window's pixels as last shown, when shown without waiting.
    std::unique_ptr<X11Present> ownPresent_;
    // Both unused where the game has no X11 present of its own (the browser).
    [[maybe_unused]] bool ownPresentTried_ = false;
    [[maybe_unused]] bool firstFrameShown_ = false;
    std::vector<unsigned char> shownRows_; // the window's pixels as last shown by SDL's put
    // Owned; null while the window shows the frame pixel for pixel.
    struct SDL_Texture* frameTexture_ = nullptr;
    // Where the frame goes among the renderer's pixels (the window's, unless
    // the desktop counts clicks in larger points).
    WindowFit drawFit_;
    bool keepsPlacement_ = false;
    std::optional<WindowPlacement> keptPlacement_; // as the file had it
    WindowPlacement placement_;
};

} // namespace engine
