#pragma once
// What the game draws into: a desktop window, or an offscreen frame in
// headless mode. The design resolution maps the game's coordinates onto it.

#include "engine/Geometry.h"
#include "engine/Renderer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Surface;

namespace engine {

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

  protected:
    View(std::string title, Size frame);
    std::string title_;
    Size frameSize_;
    Size designSize_;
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

// A desktop window with its own (hardware when available) renderer.
class WindowView final : public View {
  public:
    WindowView(std::string title, Size frame);
    ~WindowView() override;
    bool isWindow() const override { return true; }
    Renderer& renderer() override { return *renderer_; }
    void present() override;
    void pictureLost() override { shownRows_.clear(); }
    SDL_Window* window() const { return window_; }
    bool isOpen() const { return window_ != nullptr; }

  private:
    // Drawn by SDL's software renderer into the window's own pixels: only
    // the rows that differ from the frame shown before go to the screen.
    void presentChangedRows();

    SDL_Window* window_ = nullptr;
    struct SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    bool drawsIntoWindowPixels_ = false;
    std::vector<unsigned char> shownRows_; // the window's pixels as last shown
};

} // namespace engine
