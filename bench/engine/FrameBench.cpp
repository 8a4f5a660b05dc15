// One frame of a busy scene: 500 sprites and 50 labels at 440 x 660, updated
// (actions and timers) and drawn by the software renderer, as in headless runs.

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

using namespace engine;

namespace {

// Relative to the search path set in setUpEngine; busyScene picks from these by index modulo 8, so
// the 8 there must match the length of this array.
const char* kImages[] = {"images/Normal1.png",  "images/Normal2.png",  "images/object_1.png",
                         "images/object_2.png", "images/object_3.png", "images/object_4.png",
                         "images/coin.png",     "images/block.png"};

void setUpEngine() {
    // The library may call a benchmark function several times while it settles the iteration
    // count, so the libraries and search path are set up once per process, while the director and
    // view below are renewed on every call.
    static bool ready = [] {
        SDL_Init(0);
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        TTF_Init();
        files().setSearchPaths({CANDYTRAIL_ASSET_DIR});
        return true;
    }();
    (void)ready;
    director().reset();
    director().setView(std::make_unique<OffscreenView>("bench", Size(440, 660)));
}

Ptr<Scene> busyScene() {
    auto scene = Scene::create();
    auto layer = Layer::create();
    scene->addChild(layer);
    for (int i = 0; i < 500; ++i) {
        auto sprite = Sprite::create(kImages[i % 8]);
        // An image that fails to load leaves the scene with fewer than 500 sprites rather than
        // stopping the run.
        if (!sprite) {
            continue;
        }
        sprite->setPosition(static_cast<float>(engine::random().nextInt(0, 440)),
                            static_cast<float>(engine::random().nextInt(0, 660)));
        sprite->setScale(0.3f + engine::random().nextFloat() * 0.4f);
        // Like the game's screens: most sprites upright, one in five turning.
        if (i % 5 == 0) {
            sprite->setRotation(static_cast<float>(engine::random().nextInt(-30, 30)));
            // A quarter turn each second without end: 1.5 degrees per step of 1/60 s, so these 100
            // sprites have an action to update in every frame.
            sprite->runAction(RepeatForever::create(RotateBy::create(1.0f, 90)));
        }
        // Sprites take z-orders 0 to 6, which keeps them all beneath the labels at 10.
        layer->addChild(sprite, i % 7);
    }
    for (int i = 0; i < 50; ++i) {
        auto label = Label::createWithTTF("level " + std::to_string(i + 1), "fonts/Marker Felt.ttf", 18);
        label->enableOutline({50, 50, 50, 255}, 1);
        // Five columns by ten rows: x runs from 40 to 400 and y from 30 to 588, inside the 440 x
        // 660 view.
        label->setPosition(static_cast<float>(40 + (i % 5) * 90), static_cast<float>(30 + (i / 5) * 62));
        layer->addChild(label, 10);
    }
    return scene;
}

void BM_FrameUpdateAndSoftwareRender(benchmark::State& state) {
    setUpEngine();
    director().runWithScene(busyScene());
    Renderer& renderer = director().getView()->renderer();
    for (auto _ : state) {
        director().mainLoopStep(1.0f / 60.0f);
        director().drawFrame(renderer);
        // SDL may queue draw commands; flushing makes their rendering count in this iteration's
        // time.
        SDL_RenderFlush(renderer.sdl());
    }
    // kAvgIterations divides the renderer's count by the number of iterations.
    state.counters["draw_calls_per_frame"] =
        benchmark::Counter(static_cast<double>(renderer.drawCalls()), benchmark::Counter::kAvgIterations);
    director().reset();
}
BENCHMARK(BM_FrameUpdateAndSoftwareRender)->Unit(benchmark::kMillisecond);

// The same scene and step without drawing, so the difference from the benchmark above is roughly
// the cost of rendering.
void BM_FrameUpdateOnly(benchmark::State& state) {
    setUpEngine();
    director().runWithScene(busyScene());
    for (auto _ : state) {
        director().mainLoopStep(1.0f / 60.0f);
    }
    director().reset();
}
BENCHMARK(BM_FrameUpdateOnly)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
