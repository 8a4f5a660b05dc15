// The world map while the finger drags it, on the game's 440 x 660 offscreen
// frame: its drawing alone (the opaque background, the level buttons in
// sight, the top bar), and its step with the finger's move (the scroll view,
// the map's update, the buttons following the finger). The drag goes slowly
// up and back over the middle of the map, as the benchmark tour's does, so
// that each frame moves every row and sees a slightly other set of buttons.

#include "engine/Director.h"
#include "engine/ScrollView.h"
#include "screens/MapScene.h"
#include "screens/SelectLevelScreen.h"
#include "support/SnakePlay.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

using namespace engine;

namespace {

constexpr int kLevel = 8;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kDragFrames = 60; // frames of one way of the drag
constexpr float kDragStep = 6;  // pixels a frame

// A new player's map, running, its view scrolled to the middle of the map.
SelectLevelScreen& openMap() {
    bench::setUpEngineWithTheSnake(kLevel);
    director().runWithScene(createMapScene());
    director().mainLoopStep(kFrame);
    SelectLevelScreen* map = SelectLevelScreen::inScene(director().getRunningScene());
    if (!map) {
        std::abort();
    }
    map->scrollView()->setContentOffset({0, -map->mapHeight() / 2});
    return *map;
}

// How far the drag has gone after `frame` frames: up, then back down.
float dragOffset(long frame) {
    const long at = frame % (2 * kDragFrames);
    return kDragStep * static_cast<float>(at < kDragFrames ? at : 2 * kDragFrames - at);
}

void BM_MapFrameWhileDragging(benchmark::State& state) {
    SelectLevelScreen& map = openMap();
    ScrollView& view = *map.scrollView();
    const Vec2 middle = view.getContentOffset();
    Renderer& renderer = director().getView()->renderer();
    long frame = 0;
    for (auto _ : state) {
        view.setContentOffset(middle - Vec2{0, dragOffset(frame++)});
        director().drawFrame(renderer);
        SDL_RenderFlush(renderer.sdl());
    }
    state.counters["draw calls"] = static_cast<double>(renderer.drawCalls()) / static_cast<double>(frame);
    director().reset();
}
BENCHMARK(BM_MapFrameWhileDragging)->Unit(benchmark::kMicrosecond);

void BM_MapStepWhileDragging(benchmark::State& state) {
    SelectLevelScreen& map = openMap();
    const Vec2 finger{220, 150};
    director().touchBegan(finger);
    director().mainLoopStep(kFrame);
    long frame = 0;
    for (auto _ : state) {
        director().touchMoved(finger + Vec2{0, dragOffset(++frame)});
        director().mainLoopStep(kFrame);
    }
    director().touchEnded(finger);
    (void)map;
    director().reset();
}
BENCHMARK(BM_MapStepWhileDragging)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
