// The renderer's own pixel copies against SDL's blitters, on the same
// offscreen frame: one blended sprite, and a whole frame of an 8 x 8 level
// being played (the board benchmark's snake), each drawn both ways; and the
// level's frames drawn from cold caches, as the game's loop draws them.

#include "board/GamingArcade.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/MessageBox.h"
#include "engine/ParticleSystem.h"
#include "engine/PixelCanvas.h"
#include "engine/PixelRows.h"
#include "engine/TextureCache.h"
#include "support/SnakePlay.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

using namespace engine;

namespace {

constexpr int kLevel = 8;
// Own pixels four at a time: as on a processor without AVX2.
enum Drawing { ThroughSdl, OwnPixels, OwnPixelsFourAtATime };

void setUpEngine() {
    bench::setUpEngineWithTheSnake(kLevel);
}

const char* drawingName(Drawing drawing) {
    return drawing == ThroughSdl ? "SDL" : drawing == OwnPixels ? "own pixels" : "own pixels, four at a time";
}

// A candy (mostly opaque, clear corners and soft edges) blended onto the frame
// at its own size, as nearly every picture of a frame is drawn.
void BM_BlendedSprite(benchmark::State& state) {
    setUpEngine();
    const auto drawing = static_cast<Drawing>(state.range(0));
    allowWidestVectors(drawing != OwnPixelsFourAtATime);
    Ptr<Texture> candy = textures().addImage("images/Normal1.png");
    auto* frame = static_cast<OffscreenView*>(director().getView())->surface();
    SDL_Renderer* sdl = director().getView()->renderer().sdl();
    SDL_Texture* texture = candy->textureFor(sdl);
    const SDL_Rect source{0, 0, candy->width(), candy->height()};
    const SDL_Rect onto{100, 200, candy->width(), candy->height()};
    const SDL_FRect target{100, 200, static_cast<float>(candy->width()), static_cast<float>(candy->height())};
    PixelCanvas canvas;
    canvas.setTarget(frame);
    for (auto _ : state) {
        if (drawing != ThroughSdl) {
            canvas.copy(*candy->surface(), source, onto, nullptr, {}, false, false, PixelBlend::Alpha);
        } else {
            SDL_RenderCopyF(sdl, texture, &source, &target);
            SDL_RenderFlush(sdl);
        }
        benchmark::ClobberMemory();
    }
    state.SetLabel(drawingName(drawing));
    allowWidestVectors(true);
    state.counters["pixels"] = candy->width() * candy->height();
    director().reset();
}
BENCHMARK(BM_BlendedSprite)
    ->Arg(ThroughSdl)
    ->Arg(OwnPixels)
    ->Arg(OwnPixelsFourAtATime)
    ->Unit(benchmark::kMicrosecond);

// The level running in its scene, with the whole snake drawn at once.
Ptr<GamingArcade> startPlaying() {
    return bench::playSnakeInItsScene(bench::buildSnakeLevel(kLevel));
}

// Drawing only: the scene stands still, so each frame draws the same pictures.
// Draws the level that `start` sets up, frame after frame, by the drawing the
// case names; the scene stands still between the frames.
template <typename Start> void drawLevelFrames(benchmark::State& state, Start start) {
    setUpEngine();
    const auto drawing = static_cast<Drawing>(state.range(0));
    allowWidestVectors(drawing != OwnPixelsFourAtATime);
    Renderer& renderer = director().getView()->renderer();
    renderer.setOwnPixels(drawing != ThroughSdl);
    Ptr<GamingArcade> layer = start();
    for (auto _ : state) {
        director().drawFrame(renderer);
        SDL_RenderFlush(renderer.sdl());
    }
    state.SetLabel(drawingName(drawing));
    allowWidestVectors(true);
    director().reset();
}

void BM_LevelFrame8x8(benchmark::State& state) {
    drawLevelFrames(state, [] {
        Ptr<GamingArcade> layer = startPlaying();
        for (int i = 0; i < 30; ++i) {
            director().mainLoopStep(1.0f / 60.0f);
        }
        return layer;
    });
}
BENCHMARK(BM_LevelFrame8x8)
    ->Arg(ThroughSdl)
    ->Arg(OwnPixels)
    ->Arg(OwnPixelsFourAtATime)
    ->Unit(benchmark::kMicrosecond);

// The level while the finger drags, a third of the snake drawn: the flame
// under the finger (turned, added) and the bursts of the cells behind it
// (candies scaled to every size, blended). The scene stands still again.
Ptr<GamingArcade> startDragging() {
    return bench::dragSnakeInItsScene(bench::buildSnakeLevel(kLevel), 22, 2);
}

void BM_LevelFrameWhileDragging8x8(benchmark::State& state) {
    drawLevelFrames(state, startDragging);
}
BENCHMARK(BM_LevelFrameWhileDragging8x8)
    ->Arg(ThroughSdl)
    ->Arg(OwnPixels)
    ->Arg(OwnPixelsFourAtATime)
    ->Unit(benchmark::kMicrosecond);

// The same frames as the game's loop meets them: after its wait for the next
// frame the caches hold none of the frame nor of its pictures (other
// processes ran meanwhile), which makes every pass over the frame cost
// several times what it does when warm. Here the caches are emptied before
// each frame by writing over more memory than they hold, outside the time.
void BM_LevelFrameWithColdCaches8x8(benchmark::State& state) {
    setUpEngine();
    Renderer& renderer = director().getView()->renderer();
    Ptr<GamingArcade> layer = state.range(0) != 0 ? startDragging() : startPlaying();
    std::vector<char> elsewhere(64 << 20);
    for (auto _ : state) {
        state.PauseTiming();
        for (std::size_t i = 0; i < elsewhere.size(); i += 64) {
            ++elsewhere[i];
        }
        benchmark::DoNotOptimize(elsewhere.data());
        benchmark::ClobberMemory();
        state.ResumeTiming();
        director().drawFrame(renderer);
        SDL_RenderFlush(renderer.sdl());
    }
    state.SetLabel(state.range(0) != 0 ? "while dragging" : "the snake drawn");
    director().reset();
}
BENCHMARK(BM_LevelFrameWithColdCaches8x8)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// Only the particle systems of that frame: the flame alone (its turned
// pictures), the bursts alone (candies scaled to every size, blended), and
// every system.
enum Systems { EverySystem, TheFlame, TheBursts };

void BM_ParticlesWhileDragging(benchmark::State& state) {
    setUpEngine();
    const auto wanted = static_cast<Systems>(state.range(0));
    Renderer& renderer = director().getView()->renderer();
    Ptr<GamingArcade> layer = startDragging();
    std::vector<Ptr<ParticleSystem>> systems;
    int particles = 0;
    for (const Ptr<Node>& child : layer->getChildren()) {
        if (auto* system = dynamic_cast<ParticleSystem*>(child.get())) {
            const bool flame = child->getName() == "particle";
            if (wanted == EverySystem || flame == (wanted == TheFlame)) {
                systems.emplace_back(system);
                particles += system->getParticleCount();
            }
        }
    }
    const AffineTransform world = layer->nodeToWorldTransform();
    // Cleared once: the pictures' cost alone, each time onto what the last time left.
    renderer.clear({0, 0, 0, 255});
    renderer.flush();
    for (auto _ : state) {
        for (const Ptr<ParticleSystem>& system : systems) {
            system->visit(renderer, world, 255);
        }
        SDL_RenderFlush(renderer.sdl());
    }
    state.SetLabel(wanted == TheFlame ? "the flame" : wanted == TheBursts ? "the bursts" : "every system");
    state.counters["systems"] = static_cast<double>(systems.size());
    state.counters["particles"] = particles;
    director().reset();
}
BENCHMARK(BM_ParticlesWhileDragging)
    ->Arg(TheFlame)
    ->Arg(TheBursts)
    ->Arg(EverySystem)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
