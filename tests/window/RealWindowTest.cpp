// The desktop window on a real (virtual) display: resized, it shows the frame
// scaled between black bars and takes clicks back into the frame; F11 makes
// it full screen and back; its size and place come back at the next start.
#include "QuietApp.h"
#include "TempFolder.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/WindowLoop.h"
#include "engine/WindowPlacement.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

class RealWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        // The software renderer reads back exactly what it showed.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            GTEST_SKIP() << "no display: " << SDL_GetError();
        }
        folder_ = makeTempFolder("window");
        files().setWritablePath(folder_ + "/save");
        director().reset();
    }
    void TearDown() override {
        director().reset();
        director().setView(nullptr);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, nullptr);
        unsetenv("CANDYTRAIL_X11_SHM");
        if (!folder_.empty()) {
            std::filesystem::remove_all(folder_);
        }
    }

    WindowView& open(Size frame, bool keepsPlacement = false) {
        director().setView(std::make_unique<WindowView>("test", frame, keepsPlacement));
        return static_cast<WindowView&>(*director().getView());
    }

    // Hands the display's events to the game until `done` holds (or two seconds pass).
    bool pumpUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 200 && !done(); ++i) {
            loop_.pumpEvents();
            SDL_Delay(10);
        }
        return done();
    }

    static Size windowSize(const WindowView& view) {
        int width = 0, height = 0;
        SDL_GetWindowSize(view.window(), &width, &height);
        return {static_cast<float>(width), static_cast<float>(height)};
    }

    std::string folder_;
    QuietApp app_;
    WindowLoop loop_{app_};
};

SDL_Event button(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event key(SDL_Keycode code, Uint16 modifiers = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = code;
    event.key.keysym.mod = modifiers;
    return event;
}

// The window's pixel at a point, as 0xRRGGBB: what the window shows, not the
// frame's own picture that the renderer draws into between frames.
Uint32 pixelAt(const WindowView& view, int x, int y) {
    Uint32 pixel = 0;
    SDL_Rect one{x, y, 1, 1};
    SDL_Renderer* renderer = SDL_GetRenderer(view.window());
    SDL_Texture* frame = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGB888, &pixel, 4);
    SDL_SetRenderTarget(renderer, frame);
    return pixel & 0xFFFFFF;
}
} // namespace

TEST_F(RealWindow, AResizedWindowShowsTheFrameBetweenBarsAndTakesClicksIntoIt) {
    WindowView& view = open({440, 660});
    auto scene = Scene::create();
    scene->addChild(LayerColor::create({200, 40, 90, 255}, 440, 660));
    std::vector<Vec2> touches;
    auto listener = TouchListener::create();
    listener->onTouchBegan = [&](Touch& touch) {
        touches.push_back(touch.getLocation());
        return true;
    };
    scene->addEventListener(listener);
    director().runWithScene(scene);

    SDL_SetWindowSize(view.window(), 1000, 600);
    ASSERT_TRUE(pumpUntil([&] { return view.windowFit().window == Size(1000, 600); }))
        << "the window stayed " << windowSize(view).width << " x " << windowSize(view).height;
    director().mainLoopStep(1.0f / 60);
    ASSERT_TRUE(director().presentFrameIfChanged());
    // 400 x 600 of frame in the middle, bars of 300 pixels on each side.
    EXPECT_EQ(pixelAt(view, 150, 300), 0x000000u);
    EXPECT_EQ(pixelAt(view, 850, 300), 0x000000u);
    EXPECT_EQ(pixelAt(view, 305, 5), 0xC8285Au);
    EXPECT_EQ(pixelAt(view, 695, 595), 0xC8285Au);

    for (const SDL_Event& event :
         {button(SDL_MOUSEBUTTONDOWN, 100, 300), button(SDL_MOUSEBUTTONUP, 100, 300),
          button(SDL_MOUSEBUTTONDOWN, 400, 150), button(SDL_MOUSEBUTTONUP, 400, 150)}) {
        SDL_Event copy = event;
        SDL_PushEvent(&copy);
    }
    loop_.pumpEvents();
    // The click on the bar touched nothing; the one on the frame came in its pixels.
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_NEAR(touches[0].x, 110, 1e-3);
    EXPECT_NEAR(touches[0].y, 495, 1e-3);
}

TEST_F(RealWindow, APageTurnInAResizedWindowShowsTheTurningPages) {
    WindowView& view = open({440, 660});
    auto first = Scene::create();
    first->addChild(LayerColor::create({200, 40, 90, 255}, 440, 660));
    director().runWithScene(first);
    SDL_SetWindowSize(view.window(), 1000, 600);
    ASSERT_TRUE(pumpUntil([&] { return view.windowFit().window == Size(1000, 600); }));
    director().mainLoopStep(1.0f / 60);
    director().presentFrameIfChanged();

    auto second = Scene::create();
    second->addChild(LayerColor::create({30, 160, 60, 255}, 440, 660));
    director().replaceScene(second, PageTurn{});
    // Nearly turned: most of the frame shows the next scene already.
    director().mainLoopStep(0);
    director().mainLoopStep(0.45f);
    ASSERT_TRUE(director().isInTransition());
    ASSERT_TRUE(director().presentFrameIfChanged());
    EXPECT_EQ(pixelAt(view, 320, 20), 0x1EA03Cu);
    EXPECT_EQ(pixelAt(view, 850, 300), 0x000000u); // the bars stay black
}

// A channel of 0xRRGGBB.
int channel(Uint32 pixel, int shift) {
    return static_cast<int>((pixel >> shift) & 0xff);
}

TEST_F(RealWindow, DrawnIntoTheWindowsOwnPixelsItShowsBlendedPicturesAlsoAfterAResizeBack) {
    // The software renderer straight into the window's pixels, as on a
    // machine without a graphics device: the renderer writes them itself.
    // Not into an image shared with the X server, which is read back from
    // the server itself (WindowPresentTest): SDL's put shows these pixels.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    setenv("CANDYTRAIL_X11_SHM", "0", 1);
    WindowView& view = open({440, 660});
    SDL_Surface* half = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, Texture::pixelFormat());
    ASSERT_TRUE(half);
    SDL_FillRect(half, nullptr, SDL_MapRGBA(half->format, 30, 160, 60, 128));
    auto sprite = Sprite::createWithTexture(Texture::createFromSurface(half, "half"));
    sprite->setPosition(100, 560); // its middle; 100 pixels from the window's top
    auto scene = Scene::create();
    scene->addChild(LayerColor::create({200, 40, 90, 255}, 440, 660));
    scene->addChild(sprite);
    director().runWithScene(scene);
    // Half of each, as SDL's blend sums it.
    const Uint32 blended = 0x72634A;
    auto expectShown = [&](const char* when) {
        director().invalidateFrame();
        director().mainLoopStep(1.0f / 60);
        ASSERT_TRUE(director().presentFrameIfChanged()) << when;
        EXPECT_EQ(pixelAt(view, 300, 300), 0xC8285Au) << when;
        const Uint32 shown = pixelAt(view, 100, 100);
        for (int shift : {0, 8, 16}) {
            EXPECT_NEAR(channel(shown, shift), channel(blended, shift), 1)
                << when << std::hex << " 0x" << shown;
        }
    };
    expectShown("at first");

    // Scaled between bars the frame goes through a texture; back at the
    // frame's own size the window has new pixels to draw into.
    for (Size size : {Size(1000, 600), Size(440, 660)}) {
        SDL_SetWindowSize(view.window(), static_cast<int>(size.width), static_cast<int>(size.height));
        ASSERT_TRUE(pumpUntil([&] { return view.windowFit().window == size; }));
        director().mainLoopStep(1.0f / 60);
        director().presentFrameIfChanged();
    }
    ASSERT_TRUE(view.windowFit().isExact());
    expectShown("after the resize back");
}

TEST_F(RealWindow, F11AndAltEnterToggleFullScreenAndTheWindowedSizeIsKept) {
    WindowView& view = open({440, 660}, true);
    director().runWithScene(Scene::create());
    SDL_SetWindowSize(view.window(), 700, 500);
    ASSERT_TRUE(pumpUntil([&] { return view.windowFit().window == Size(700, 500); }));

    auto settle = [&] { pumpUntil([] { return false; }); };
    loop_.handle(key(SDLK_F11));
    EXPECT_TRUE(view.isFullScreen());
    settle();
    loop_.handle(key(SDLK_RETURN, KMOD_LALT));
    EXPECT_FALSE(view.isFullScreen());
    EXPECT_TRUE(pumpUntil([&] { return view.windowFit().window == Size(700, 500); }));
    loop_.handle(key(SDLK_RETURN)); // Enter alone is no toggle
    EXPECT_FALSE(view.isFullScreen());
    loop_.handle(key(SDLK_F11));
    settle();

    // Ended in full screen: the next start opens full screen, and leaving it
    // brings back the window's size from before.
    view.savePlacement();
    std::string error;
    std::ifstream file(files().getWritablePath() + kWindowPlacementFile);
    std::stringstream text;
    text << file.rdbuf();
    auto kept = parseWindowPlacement(text.str(), error);
    ASSERT_TRUE(kept) << error;
    EXPECT_TRUE(kept->fullScreen);
    EXPECT_EQ(kept->size, Size(700, 500));
}

TEST_F(RealWindow, TheNextStartOpensTheWindowAsItWasLeftForTheSameFrameOnly) {
    ASSERT_TRUE(saveWindowPlacement({{440, 660}, {800, 500}, Vec2{50, 60}, false}));
    WindowView& view = open({440, 660}, true);
    EXPECT_EQ(windowSize(view), Size(800, 500));
    EXPECT_EQ(view.windowFit().window, Size(800, 500));
    EXPECT_FALSE(view.isFullScreen());
    director().setView(nullptr);

    // Another --window frame opens at its own size.
    WindowView& other = open({600, 400}, true);
    EXPECT_EQ(windowSize(other), Size(600, 400));
    EXPECT_TRUE(other.windowFit().isExact());
}
