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
    // Whether frames are drawn into an image shared with the display and go
    // to it without waiting for it (X11Present).
    bool showsWithoutWaiting() const { return ownPresent_ && !ownPresentLost_; }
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
    // Drawn into the image shared with the display: it goes to the window
    // whole, without waiting; drawn into the window's own pixels by SDL's
    // software renderer: only the rows that differ from the frame shown
    // before go to the screen, through SDL's put.
    void presentSharedImage();
    void presentChangedRows();
    void presentThroughSdl(const SDL_Surface& pixels);
    // Between frames: the frame is drawn into the shared image while the
    // window shows it pixel for pixel and the display takes the image, else
    // by the window's own renderer.
    void chooseDrawTarget();
    // The present that does not wait for the display, set up on first use;
    // null where there is none or it failed.
    X11Present* ownPresent();
    // The own present failed: it is let go once the server has carried out
    // what it was sent, so no late put lands over SDL's.
    void loseOwnPresent();
    // The frame drawn into the lost present's image goes to the window's
    // pixels and SDL's put shows it whole, and every frame after.
    void fallBackToSdl();
    // Where the renderer writes the frame's pixels itself, else null: the
    // shared image (once the display has read it), or the window's own.
    SDL_Surface* framePixelsToDrawInto();
    SDL_Surface* windowPixelsToDrawInto() const;
    SDL_Window* openWindow(bool keepsPlacement);
    // The frame is drawn into a texture of its own size when the window shows it scaled.
    void useFrameTexture(bool scaled);

    SDL_Window* window_ = nullptr;
    // Owned: the window's own renderer (its pixels, or scaled through frameTexture_).
    struct SDL_Renderer* sdlRenderer_ = nullptr;
    // Owned: SDL's software renderer over the shared image, null until it is
    // made. Kept to the end with the image even after a failure, as textures
    // made by it (a page turn's) may still be held.
    struct SDL_Renderer* sharedRenderer_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    bool drawsIntoWindowPixels_ = false;
    // The renderer draws with sharedRenderer_ now.
    bool drawsIntoSharedImage_ = false;
    // The next frame goes to the screen whole (the picture there was lost).
    bool showWholeFrame_ = true;
    // Owned; the image the frame is drawn into, shown without waiting.
    std::unique_ptr<X11Present> ownPresent_;
    // It failed: kept only for its memory, which sharedRenderer_ points at.
    bool ownPresentLost_ = false;
    // Unused where the game has no X11 present of its own (the browser).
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
