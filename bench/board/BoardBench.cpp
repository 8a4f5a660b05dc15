// Building an 8 x 8 level (create + MapInit) and one frame of play on it,
// with the boy walking a path that snakes through every cell.

#include "board/GamingArcade.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/MessageBox.h"
#include "services/Services.h"
#include "support/SnakePlay.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace engine;

namespace {

constexpr int kLevel = 8;

void setUpEngine() {
    bench::setUpEngineWithTheSnake(kLevel);
}

Ptr<GamingArcade> buildLevel() {
    return bench::buildSnakeLevel(kLevel);
}

// The level running in its scene, with the whole snake drawn at once.
Ptr<GamingArcade> startPlaying() {
    return bench::playSnakeInItsScene(buildLevel());
}

void BM_MapInit8x8(benchmark::State& state) {
    setUpEngine();
    buildLevel(); // images and fonts are loaded once per run
    for (auto _ : state) {
        benchmark::DoNotOptimize(buildLevel().get());
    }
    director().reset();
}
BENCHMARK(BM_MapInit8x8)->Unit(benchmark::kMicrosecond);

// A level lasts 96 s (5760 frames); it is started afresh every 60 s of play,
// so every frame measured is one of a level still being played.
template <bool draw> void playFrames(benchmark::State& state) {
    setUpEngine();
    Renderer& renderer = director().getView()->renderer();
    Ptr<GamingArcade> layer = startPlaying();
    int frames = 0;
    for (auto _ : state) {
        if (++frames == 3600) {
            state.PauseTiming();
            director().reset();
            layer = startPlaying();
            frames = 0;
            state.ResumeTiming();
        }
        director().mainLoopStep(1.0f / 60.0f);
        if constexpr (draw) {
            director().drawFrame(renderer);
            SDL_RenderFlush(renderer.sdl());
        }
    }
    director().reset();
}

void BM_PlayFrame8x8(benchmark::State& state) {
    playFrames<false>(state);
}
BENCHMARK(BM_PlayFrame8x8)->Unit(benchmark::kMicrosecond);

void BM_PlayFrame8x8WithSoftwareRender(benchmark::State& state) {
    playFrames<true>(state);
}
BENCHMARK(BM_PlayFrame8x8WithSoftwareRender)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
