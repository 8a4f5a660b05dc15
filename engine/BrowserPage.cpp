#include "engine/BrowserPage.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/SceneDump.h"
#include "engine/WindowLoop.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <memory>
#include <string>

// The page's side, in engine/web/page-library.js.
extern "C" {
void candytrail_page_install_back_button();
void candytrail_page_show_screens(const char* names);
void candytrail_page_frame_shown();
void candytrail_page_persist_saves();
void candytrail_page_game_ended(int status);
}

namespace engine {

namespace {

struct Page {
    // Lives as long as the page: the browser calls the frame loop after main has returned.
    std::unique_ptr<WindowLoop> loop;
    double lastFrameMs = -1;
    std::string shownScreens;
    std::size_t persistedWrites = 0;
};

Page& page() {
    static Page instance;
    return instance;
}

// The names of the running scene's screens, bottom first ("gaming result").
std::string screenNames() {
    std::string names;
    if (Scene* scene = director().getRunningScene()) {
        for (const auto& child : scene->getChildren()) {
            if (!child->getName().empty()) {
                names += (names.empty() ? "" : " ") + child->getName();
            }
        }
    }
    return names;
}

void tellThePage() {
    Page& state = page();
    std::string names = screenNames();
    if (names != state.shownScreens) {
        state.shownScreens = names;
        candytrail_page_show_screens(names.c_str());
    }
    if (director().isAnimating()) {
        candytrail_page_frame_shown();
    }
    if (files().writeCount() != state.persistedWrites) {
        state.persistedWrites = files().writeCount();
        candytrail_page_persist_saves();
    }
}

void browserFrame() {
    Page& state = page();
    double now = emscripten_get_now();
    float dt =
        state.lastFrameMs < 0 ? 0.0f : static_cast<float>(std::min(0.1, (now - state.lastFrameMs) / 1000));
    state.lastFrameMs = now;
    state.loop->pumpEvents();
    state.loop->frame(dt);
    tellThePage();
    if (director().hasEnded()) {
        emscripten_cancel_main_loop();
        candytrail_page_game_ended(director().exitStatus());
    }
}

// A hidden page gets no frames, so it goes to the background the moment the
// browser says so, not at the next frame (the music would play on meanwhile).
int watchVisibility(void*, SDL_Event* event) {
    if (event->type == SDL_WINDOWEVENT &&
        (event->window.event == SDL_WINDOWEVENT_HIDDEN || event->window.event == SDL_WINDOWEVENT_SHOWN)) {
        page().loop->handle(*event);
    }
    return 0;
}

} // namespace

int runInBrowser(Application& app) {
    page().loop = std::make_unique<WindowLoop>(app);
    SDL_AddEventWatch(watchVisibility, nullptr);
    candytrail_page_install_back_button();
    // Frames come when the browser paints; the call does not return to the caller.
    emscripten_set_main_loop(browserFrame, 0, 1);
    return 0;
}

} // namespace engine

// Called by the page.
extern "C" {

EMSCRIPTEN_KEEPALIVE void candytrail_back_pressed() {
    engine::director().runOnMainThread([] { engine::director().keyReleased(engine::KeyCode::Back); });
}

// The running scene as the automation dump shows it; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* candytrail_scene_dump() {
    static std::string dump;
    dump = engine::sceneDumpJson();
    return dump.c_str();
}
}
