// The window's frames as the X server holds them, read back from the server
// itself: drawn into the window's own pixels, they go to the display without
// waiting for it, and still show after many frames in a row, a resize and
// back, and the window uncovered; with the shared image refused, SDL's put
// shows them as before.
#include "QuietApp.h"
#include "TempFolder.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/WindowLoop.h"

#include <SDL.h>
#include <gtest/gtest.h>
// After gtest: Xlib's macros (None, Bool) would break its names.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/shm.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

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

    // A window of 440 x 660 showing the background and a square of 40 pixels.
    WindowView& openWithSquare() {
        director().setView(std::make_unique<WindowView>("test", Size(440, kFrameHeight)));
        auto scene = Scene::create();
        scene->addChild(LayerColor::create(kBackground, 440, kFrameHeight));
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
    unsetenv("CANDYTRAIL_X11_SHM");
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
