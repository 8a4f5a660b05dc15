// The window's frames as the X server holds them, read back from the server
// itself: drawn straight into an image shared with the display, they go to it
// without waiting and show exactly what was drawn, after many frames in a
// row, a resize and back, and the window uncovered; with the shared image
// refused, or the server no longer answering, SDL's put shows them.
#include "QuietApp.h"
#include "TempFolder.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/WindowLoop.h"

#include <SDL.h>
#include <gtest/gtest.h>
// After gtest: Xlib's macros (None, Bool) would break its names.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/shm.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

using namespace engine;

namespace {

constexpr Color4B kBackground{200, 40, 90, 255};
constexpr Uint32 kBackgroundShown = 0xC8285A;
constexpr Color4B kSquare{30, 160, 60, 255};
constexpr Uint32 kSquareShown = 0x1EA03C;
constexpr float kFrameHeight = 660;

class WindowPresent : public ::testing::Test {
  protected:
    void SetUp() override {
        // The software renderer straight into the window's own pixels, as on
        // a machine without a graphics device.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            GTEST_SKIP() << "no display: " << SDL_GetError();
        }
        if (std::string(SDL_GetCurrentVideoDriver()) != "x11") {
            GTEST_SKIP() << "the window is not on an X11 display";
        }
        server_ = XOpenDisplay(nullptr);
        ASSERT_TRUE(server_) << "the test's own connection to the display";
        folder_ = makeTempFolder("present");
        files().setWritablePath(folder_ + "/save");
        director().reset();
    }
    void TearDown() override {
        director().reset();
        director().setView(nullptr);
        if (server_) {
            XCloseDisplay(server_);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, nullptr);
        if (!folder_.empty()) {
            std::filesystem::remove_all(folder_);
        }
    }

    // A window of 440 x 660 showing the background, a half-transparent
    // picture blended over it at its top right, and a square of 40 pixels.
    WindowView& openWithSquare() {
        director().setView(std::make_unique<WindowView>("test", Size(440, kFrameHeight)));
        auto scene = Scene::create();
        scene->addChild(LayerColor::create(kBackground, 440, kFrameHeight));
        SDL_Surface* half = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, Texture::pixelFormat());
        EXPECT_TRUE(half);
        SDL_FillRect(half, nullptr, SDL_MapRGBA(half->format, 30, 60, 160, 128));
        auto picture = Sprite::createWithTexture(Texture::createFromSurface(half, "half"));
        picture->setPosition(372, kFrameHeight - 52); // 20 to 84 from the top
        scene->addChild(picture);
        square_ = LayerColor::create(kSquare, 40, 40);
        scene->addChild(square_);
        director().runWithScene(scene);
        return static_cast<WindowView&>(*director().getView());
    }

    // Moves the square to a place (its top left corner in window pixels) and shows the frame.
    void showSquareAt(int x, int y) {
        square_->setPosition(static_cast<float>(x), kFrameHeight - static_cast<float>(y) - 40);
        director().mainLoopStep(1.0f / 60);
        director().presentFrameIfChanged();
    }

    // The window's pixel as the X server holds it, as 0xRRGGBB.
    Uint32 shownAt(WindowView& view, int x, int y) {
        view.finishShowing();
        XImage* image = XGetImage(server_, windowOf(view), x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image) {
            ADD_FAILURE() << "the window's pixel " << x << ", " << y << " cannot be read";
            return 0;
        }
        const unsigned long pixel = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return static_cast<Uint32>(pixel & 0xFFFFFF);
    }

    static Window windowOf(const WindowView& view) {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        SDL_GetWindowWMInfo(view.window(), &info);
        return info.info.x11.window;
    }

    // Hands the display's events to the game until `done` holds (or two seconds pass).
    bool pumpUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 200 && !done(); ++i) {
            loop_.pumpEvents();
            director().mainLoopStep(1.0f / 60);
            director().presentFrameIfChanged();
            SDL_Delay(10);
        }
        return done();
    }

    // The whole window as the X server holds it, pixel for pixel, beside the
    // same frame drawn offscreen by the same renderer.
    void expectWindowShowsTheFrame(WindowView& view, const std::string& when) {
        view.finishShowing();
        OffscreenView drawn("expected", Size(440, kFrameHeight));
        director().drawFrame(drawn.renderer());
        SDL_RenderFlush(drawn.renderer().sdl());
        const SDL_Surface& expected = *drawn.surface();
        XImage* image = XGetImage(server_, windowOf(view), 0, 0, 440, 660, AllPlanes, ZPixmap);
        ASSERT_TRUE(image) << when << ": the window cannot be read";
        int differing = 0;
        std::string first;
        for (int y = 0; y < expected.h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(expected.pixels) + static_cast<std::ptrdiff_t>(y) * expected.pitch);
            for (int x = 0; x < expected.w; ++x) {
                const Uint32 shown = static_cast<Uint32>(XGetPixel(image, x, y) & 0xFFFFFF);
                if (shown != (row[x] & 0xFFFFFF) && differing++ == 0) {
                    std::ostringstream at;
                    at << std::hex << " (the first at " << std::dec << x << ", " << y << ": shown 0x"
                       << std::hex << shown << ", drawn 0x" << (row[x] & 0xFFFFFF) << ")";
                    first = at.str();
                }
            }
        }
        XDestroyImage(image);
        EXPECT_EQ(differing, 0) << when << first;
    }

    void expectSquareShownAt(WindowView& view, int x, int y, const std::string& when) {
        EXPECT_EQ(shownAt(view, x + 20, y + 20), kSquareShown) << when;
        EXPECT_EQ(shownAt(view, x - 1, y + 20), kBackgroundShown) << when;
        EXPECT_EQ(shownAt(view, x + 40, y + 20), kBackgroundShown) << when;
    }

    Display* server_ = nullptr; // the test's own connection, for reading back
    std::string folder_;
    Ptr<LayerColor> square_;
    QuietApp app_;
    WindowLoop loop_{app_};
};

// Segments of shared memory this process made that are not yet marked for
// removal (they would outlive a killed game).
int segmentsLeftBehind() {
    std::ifstream table("/proc/sysvipc/shm");
    std::string line;
    std::getline(table, line); // the heading
    int left = 0;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        long key = 0, id = 0, size = 0;
        unsigned perms = 0;
        pid_t creator = 0;
        fields >> key >> id >> std::oct >> perms >> std::dec >> size >> creator;
        if (creator == getpid() && (perms & SHM_DEST) == 0) {
            ++left;
        }
    }
    return left;
}
} // namespace

TEST_F(WindowPresent, FramesInARowGoToTheDisplayWithoutWaitingAndShowWhatWasDrawn) {
    WindowView& view = openWithSquare();
    showSquareAt(90, 100); // the first frame, by SDL's put
    showSquareAt(100, 100);
    ASSERT_TRUE(view.showsWithoutWaiting()) << "Xvfb has MIT-SHM";
    expectSquareShownAt(view, 100, 100, "the first frame");
    EXPECT_EQ(shownAt(view, 5, 5), kBackgroundShown);
    EXPECT_EQ(segmentsLeftBehind(), 0);

    // Frames one after the other, each written while the last may still be read.
    for (int step = 1; step <= 30; ++step) {
        showSquareAt(100 + 7 * step, 100 + 13 * step);
    }
    expectSquareShownAt(view, 310, 490, "after thirty frames in a row");
    EXPECT_EQ(shownAt(view, 120, 120), kBackgroundShown) << "where the square was at first";
    EXPECT_TRUE(view.showsWithoutWaiting());
    expectWindowShowsTheFrame(view, "after thirty frames in a row");
}

TEST_F(WindowPresent, AfterAResizeAndBackTheWindowShowsTheFrameAgain) {
    WindowView& view = openWithSquare();
    showSquareAt(100, 100);
    // Scaled between bars, through SDL's put: 400 x 600 of frame, bars of 300 pixels.
    SDL_SetWindowSize(view.window(), 1000, 600);
    ASSERT_TRUE(pumpUntil([&] { return view.windowFit().window == Size(1000, 600); }));
    showSquareAt(200, 300);
    EXPECT_EQ(shownAt(view, 150, 300), 0x000000u);
    EXPECT_EQ(shownAt(view, 305, 5), kBackgroundShown);

    SDL_SetWindowSize(view.window(), 440, 660);
    ASSERT_TRUE(pumpUntil([&] { return view.windowFit().window == Size(440, 660); }));
    showSquareAt(50, 400);
    EXPECT_TRUE(view.showsWithoutWaiting());
    expectSquareShownAt(view, 50, 400, "back at the frame's size");
    EXPECT_EQ(shownAt(view, 220, 320), kBackgroundShown) << "where the square was, scaled";
    expectWindowShowsTheFrame(view, "back at the frame's size");
    showSquareAt(60, 410);
    expectWindowShowsTheFrame(view, "the next frame");
}

TEST_F(WindowPresent, APageTurnBegunScaledGoesOnInTheSharedImageBackAtTheFramesSize) {
    WindowView& view = openWithSquare();
    showSquareAt(100, 100);
    SDL_SetWindowSize(view.window(), 1000, 600);
    ASSERT_TRUE(pumpUntil([&] { return view.windowFit().window == Size(1000, 600); }));
    auto next = Scene::create();
    next->addChild(LayerColor::create(kSquare, 440, kFrameHeight));
    director().replaceScene(next, PageTurn{5.0f, false});
    director().mainLoopStep(0);
    director().mainLoopStep(0.5f);
    ASSERT_TRUE(director().isInTransition());
    ASSERT_TRUE(director().presentFrameIfChanged()); // the turn's pictures made by the window's renderer

    SDL_SetWindowSize(view.window(), 440, 660);
    ASSERT_TRUE(pumpUntil([&] { return view.windowFit().window == Size(440, 660); }));
    director().mainLoopStep(4.0f); // nearly turned: the next scene shows at the top left
    ASSERT_TRUE(director().isInTransition());
    ASSERT_TRUE(director().presentFrameIfChanged());
    EXPECT_TRUE(view.showsWithoutWaiting());
    EXPECT_EQ(shownAt(view, 20, 20), kSquareShown);

    director().mainLoopStep(1.0f);
    ASSERT_FALSE(director().isInTransition());
    ASSERT_TRUE(director().presentFrameIfChanged());
    expectWindowShowsTheFrame(view, "the page turned");
}

TEST_F(WindowPresent, AnUncoveredWindowShowsTheFrameAgain) {
    WindowView& view = openWithSquare();
    showSquareAt(90, 100);
    showSquareAt(100, 100);
    ASSERT_TRUE(view.showsWithoutWaiting());
    ASSERT_TRUE(pumpUntil([&] { return shownAt(view, 120, 120) == kSquareShown; }));

    // Another window over the game's, and away again.
    int x = 0, y = 0;
    SDL_GetWindowPosition(view.window(), &x, &y);
    XSetWindowAttributes unmanaged{};
    unmanaged.override_redirect = True;
    unmanaged.background_pixel = 0x0000FF;
    Window cover = XCreateWindow(server_, DefaultRootWindow(server_), x, y, 440, 660, 0, CopyFromParent,
                                 InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &unmanaged);
    XMapRaised(server_, cover);
    XSync(server_, False);
    XUnmapWindow(server_, cover);
    XDestroyWindow(server_, cover);
    XSync(server_, False);

    // The game hears of it and shows the whole frame again, though nothing in it changed.
    EXPECT_TRUE(pumpUntil([&] { return shownAt(view, 120, 120) == kSquareShown; }))
        << std::hex << "0x" << shownAt(view, 120, 120);
    expectSquareShownAt(view, 100, 100, "uncovered");
    EXPECT_EQ(shownAt(view, 400, 600), kBackgroundShown);
    expectWindowShowsTheFrame(view, "uncovered");
}

TEST_F(WindowPresent, WithTheSharedImageRefusedSdlsPutShowsTheFrames) {
    setenv("CANDYTRAIL_X11_SHM", "0", 1);
    WindowView& view = openWithSquare();
    showSquareAt(100, 100);
    EXPECT_FALSE(view.showsWithoutWaiting());
    expectSquareShownAt(view, 100, 100, "the first frame");
    showSquareAt(300, 500);
    expectSquareShownAt(view, 300, 500, "the square moved");
    EXPECT_EQ(shownAt(view, 120, 120), kBackgroundShown);
    expectWindowShowsTheFrame(view, "the square moved");
    unsetenv("CANDYTRAIL_X11_SHM");
}

TEST_F(WindowPresent, WhenTheServerStopsAnsweringSdlsPutTakesOverAndShowsEveryFrame) {
    WindowView& view = openWithSquare();
    showSquareAt(100, 100);
    showSquareAt(110, 100);
    ASSERT_TRUE(view.showsWithoutWaiting());

    // Another client holds the whole server for longer than the game waits
    // for a put to be read: a put sent meanwhile is carried out only later.
    Display* holder = XOpenDisplay(nullptr);
    ASSERT_TRUE(holder);
    XGrabServer(holder);
    XSync(holder, False);
    std::thread release([holder] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1200));
        XUngrabServer(holder);
        XFlush(holder);
    });
    showSquareAt(200, 300); // put, and not read
    showSquareAt(210, 310); // given up waiting: SDL's put, once the server answers again
    release.join();
    XCloseDisplay(holder);
    EXPECT_FALSE(view.showsWithoutWaiting());
    expectSquareShownAt(view, 210, 310, "the frame after the server stalled");
    EXPECT_EQ(shownAt(view, 205, 305), kBackgroundShown) << "the put sent while it stalled came first";
    expectWindowShowsTheFrame(view, "the frame after the server stalled");

    // SDL's put, which sends the rows that changed, shows the frames after it.
    showSquareAt(300, 500);
    expectSquareShownAt(view, 300, 500, "the square moved after the fallback");
    expectWindowShowsTheFrame(view, "the square moved after the fallback");
    EXPECT_EQ(segmentsLeftBehind(), 0);
}

TEST_F(WindowPresent, FramesShownWhileTheWindowIsHiddenNeitherStallNorStopTheShowing) {
    WindowView& view = openWithSquare();
    showSquareAt(100, 100);
    SDL_HideWindow(view.window());
    pumpUntil([&] { return (SDL_GetWindowFlags(view.window()) & SDL_WINDOW_HIDDEN) != 0; });
    // The server answers puts into a window that is not on the screen too:
    // had it not, the present would have given up waiting and gone to SDL's.
    for (int step = 1; step <= 10; ++step) {
        showSquareAt(100 + 10 * step, 100);
        view.finishShowing();
    }
    EXPECT_TRUE(view.showsWithoutWaiting());

    SDL_ShowWindow(view.window());
    EXPECT_TRUE(pumpUntil([&] { return shownAt(view, 220, 120) == kSquareShown; }))
        << std::hex << "0x" << shownAt(view, 220, 120);
    expectSquareShownAt(view, 200, 100, "shown again");
    EXPECT_TRUE(view.showsWithoutWaiting());
}
