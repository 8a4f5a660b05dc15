#include "engine/Application.h"

#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/FrameLog.h"
#include "engine/Label.h"
#include "engine/MessageBox.h"
#include "engine/Random.h"
#include "engine/SdlStart.h"
#include "engine/TextureCache.h"
#include "engine/WindowLoop.h"
#ifdef __EMSCRIPTEN__
#include "engine/BrowserPage.h"
#endif

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace engine {

namespace {

Application* current = nullptr;
constexpr float kHeadlessFrame = 1.0f / 60.0f;

// Runs frames for a script: fixed steps, the clock moving with them. In a
// window, paced, each frame also takes the director's interval, as a
// player's frames do; a frame's log line counts the script's input since the
// frame before.
class FrameHost final : public ScriptHost {
  public:
    FrameHost(Application& app, bool drawToWindow, bool paced)
        : app_(app), drawToWindow_(drawToWindow), paced_(drawToWindow && paced) {
        frameLog().beginFrame();
    }

    void runFrames(int count) override {
        for (int i = 0; i < count && !director().hasEnded(); ++i) {
            auto start = std::chrono::steady_clock::now();
            if (drawToWindow_) {
                pumpWindowEvents();
            }
            director().mainLoopStep(kHeadlessFrame);
            frameLog().stepped();
            clock().advance(kHeadlessFrame);
            bool drew = drawToWindow_ && director().presentFrameIfChanged();
            frameLog().endFrame(drew, director().isInTransition());
            if (paced_) {
                std::this_thread::sleep_until(
                    start + std::chrono::duration<double>(director().getAnimationInterval()));
            }
            frameLog().beginFrame();
        }
    }
    void atLine(const ScriptLine& line) override {
        if (frameLog().isOn()) {
            std::string place = std::to_string(line.number) + ":" + line.command;
            for (const std::string& argument : line.arguments) {
                place += "_" + argument;
            }
            frameLog().setPlace(place);
        }
    }
    void enterBackground() override {
        if (!background_) {
            background_ = true;
            app_.applicationDidEnterBackground();
        }
    }
    void enterForeground() override {
        if (background_) {
            background_ = false;
            app_.applicationWillEnterForeground();
        }
    }

  private:
    static void pumpWindowEvents() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) {
                director().end(0);
            }
        }
    }
    Application& app_;
    bool drawToWindow_;
    bool paced_;
    bool background_ = false;
};

std::string defaultWritableDir() {
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::string base = data && *data ? data : std::string(home ? home : ".") + "/.local/share";
    return base + "/candytrail/";
}

} // namespace

Application::Application() {
    current = this;
}

Application::~Application() {
    if (current == this) {
        current = nullptr;
    }
}

Application* Application::getInstance() {
    return current;
}

void Application::addScriptCommand(const std::string& name, Script::Command command) {
    scriptCommands_[name] = std::move(command);
}

int Application::run(const RunOptions& options) {
    options_ = options;
    bool window = !options.headless;
    if (startSdl(window ? SDL_INIT_VIDEO | SDL_INIT_EVENTS : 0, window) != 0) {
        std::fprintf(stderr, "cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    TTF_Init();

    files().setSearchPaths({options.assetsDir});
    const std::string saves = options.writableDir.empty() ? defaultWritableDir() : options.writableDir;
    if (!files().setWritablePath(saves)) {
        // The game still plays, but the player must know that progress is not kept.
        std::fprintf(stderr, "the save folder %s cannot be made: nothing will be saved\n", saves.c_str());
    }
    bool scripted = !options.scriptPath.empty();
    if (scripted) {
        clock().useManualTime(kScriptEpoch);
    }
    random().seed(options.seed.value_or(scripted ? 1u : static_cast<std::uint32_t>(std::time(nullptr))));
    setMessageBoxStyle(window && !scripted ? MessageBoxStyle::Window : MessageBoxStyle::Print);
    // A window's sound starts after its first frame (below): opening the
    // device, and on a desktop the sound server's connection, do not hold
    // back the first picture.
    audio().setBackend(makeSilentAudioBackend());

    std::optional<Size> sizeOverride = options.windowSize;
    // A scripted run opens the window the same way every time, and leaves the player's place alone.
    bool keepsPlacement = window && !scripted;
    View::setFactory([window, sizeOverride, keepsPlacement](const std::string& title,
                                                            Size frame) -> std::unique_ptr<View> {
        Size size = sizeOverride.value_or(frame);
        if (window) {
            return std::make_unique<WindowView>(title, size, keepsPlacement);
        }
        return std::make_unique<OffscreenView>(title, size);
    });

    if (window) {
        frameLog().openFromEnvironment();
        // Start-up decodes what the first screen shows; the rest of the
        // pictures decode while the player looks at it. A script's runs
        // decode what their screens hold as they are made, as they always do.
        textures().setDeferringUnseen(!scripted);
        director().afterFirstFrameShown([] {
            audio().takeOverWith(makeMixerAudioBackend());
            textures().setDeferringUnseen(false);
            textures().preloadAllImages();
        });
    }
    int status = 0;
    try {
        if (!applicationDidFinishLaunching()) {
            std::fprintf(stderr, "the game could not start\n");
            status = 1;
        } else {
            status = scripted ? runScript() : (window ? runWindowLoop() : 0);
        }
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        status = 1;
    }

    // The scene and the caches go before the view: their textures hold copies
    // made by the view's renderers.
    frameLog().close();
    director().reset();
    textures().clear();
    closeAllFonts();
    director().setView(nullptr);
    audio().setBackend(nullptr);
    View::setFactory(nullptr);
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    return status;
}

int Application::runScript() {
    std::string error;
    auto script = Script::load(options_.scriptPath, error);
    if (!script) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    FrameHost host(*this, !options_.headless, options_.pacedScript);
    if (auto failure = script->run(host, scriptCommands_)) {
        std::fprintf(stderr, "script %s: %s\n", options_.scriptPath.c_str(), failure->c_str());
        return 2;
    }
    return director().exitStatus();
}

int Application::runWindowLoop() {
#ifdef __EMSCRIPTEN__
    return runInBrowser(*this);
#else
    return WindowLoop(*this).runUntilEnd();
#endif
}

} // namespace engine
