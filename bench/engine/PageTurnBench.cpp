// A page turn's frames: the curl put together from the two scenes' pixels
// alone, at moments of the turn, and whole turns drawn as the window draws
// them (the map turning into an 8 x 8 level and back), each frame the new
// scene drawn, the curl composed and the frame put together, offscreen at
// the game's frame size.

#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/MessageBox.h"
#include "engine/PageTurnEffect.h"
#include "engine/Random.h"
#include "lessons/PlayLayerChoice.h"
#include "player/Database.h"
#include "screens/MapScene.h"
#include "screens/PlayLayerScreens.h"
#include "services/DesktopServices.h"
#include "support/SnakeLevel.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

using namespace engine;

namespace {

constexpr int kWidth = 440, kHeight = 660;
constexpr int kLevel = 8;
constexpr float kFrame = 1.0f / 60.0f;

// Pixels that differ from their neighbours, as a scene's do.
std::vector<std::uint32_t> speckled(std::uint32_t seed) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
    for (std::uint32_t& pixel : pixels) {
        seed = seed * 1664525u + 1013904223u;
        pixel = 0xff000000u | (seed >> 8);
    }
    return pixels;
}

// The curl alone: forwards the new scene's pixels are the frame's and the
// curl is put over them in place; backwards the old scene lies beneath apart.
void BM_ComposePageTurn(benchmark::State& state) {
    const float turned = static_cast<float>(state.range(0)) / 100;
    const bool backwards = state.range(1) != 0;
    const std::vector<std::uint32_t> page = speckled(1), beneath = speckled(2);
    std::vector<std::uint32_t> frame = beneath;
    const PageCurl curl = pageCurlAt(turned, kWidth, kHeight);
    for (auto _ : state) {
        composePageTurn(curl, page.data(), backwards ? beneath.data() : frame.data(), kWidth, frame.data(),
                        kWidth, kWidth, kHeight);
        benchmark::ClobberMemory();
    }
    state.SetLabel(backwards ? "backwards" : "forwards, in place");
}
BENCHMARK(BM_ComposePageTurn)->ArgsProduct({{10, 30, 50, 70, 90}, {0, 1}})->Unit(benchmark::kMicrosecond);

// A player who has won levels 1 to 7 and is to play level 8 (the snake).
void setUpGame() {
    static bool ready = [] {
        SDL_Init(0);
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        TTF_Init();
        char pattern[] = "/tmp/candytrail-page-turn-XXXXXX";
        const std::filesystem::path root = mkdtemp(pattern);
        bench::writeSnakeAssets(root, kLevel);
        files().setSearchPaths({(root / "assets/").string(), CANDYTRAIL_ASSET_DIR});
        files().setWritablePath((root / "save/").string());
        setMessageBoxStyle(MessageBoxStyle::Print);
        audio().setBackend(makeSilentAudioBackend());
        engine::clock().useManualTime(1767225600);
        engine::random().seed(1);
        DesktopServices::Options services;
        services.answerByItself = false;
        setServices(std::make_unique<DesktopServices>(services));
        return true;
    }();
    (void)ready;
    director().reset();
    director().setView(std::make_unique<OffscreenView>("page turn", Size(kWidth, kHeight)));
}

void step() {
    director().mainLoopStep(kFrame);
    engine::clock().advance(kFrame);
}

Ptr<Scene> levelScene() {
    Database::getInstance()->life = 5;
    auto scene = createPlayScene(kLevel, playLayerScreens());
    if (!scene) {
        std::abort();
    }
    return scene;
}

// Every frame of one whole turn, the map into the level (forwards) or the
// level home to the map (backwards), timed while drawn; the time is that of
// a frame, averaged over the turn. Building and stepping the scenes is not timed.
void BM_PageTurnFrames(benchmark::State& state) {
    const bool backwards = state.range(0) != 0;
    setUpGame();
    Renderer& renderer = director().getView()->renderer();
    director().runWithScene(backwards ? levelScene() : createMapScene());
    for (int i = 0; i < 30; ++i) {
        step();
    }
    director().drawFrame(renderer);
    int frames = 0;
    for (auto _ : state) {
        director().replaceScene(backwards ? createMapScene(kLevel, 0, kLevel, false) : levelScene(),
                                PageTurn{0.5f, backwards});
        step();
        double seconds = 0;
        int turnFrames = 0;
        while (director().isInTransition()) {
            auto start = std::chrono::steady_clock::now();
            director().drawFrame(renderer);
            SDL_RenderFlush(renderer.sdl());
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            ++turnFrames;
            step();
        }
        // Back to the scene the next turn starts from, untimed.
        director().replaceScene(backwards ? levelScene() : createMapScene());
        step();
        director().drawFrame(renderer);
        state.SetIterationTime(seconds / turnFrames);
        frames = turnFrames;
    }
    state.counters["frames"] = frames;
    state.SetLabel(backwards ? "level to map, backwards" : "map to level, forwards");
    director().reset();
}
BENCHMARK(BM_PageTurnFrames)->Arg(0)->Arg(1)->UseManualTime()->Iterations(20)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
