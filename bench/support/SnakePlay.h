#pragma once
// The snake board played the way both game benchmarks play it: the engine
// offscreen at the game's frame size over assets holding the snake, the
// level in its own scene, and the finger drawing the whole snake at once.

#include "board/GamingArcade.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/MessageBox.h"
#include "engine/View.h"
#include "support/SnakeLevel.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace bench {

// Once a run: SDL, the image and font loaders, and a temporary asset folder
// in which the snake is level `level` (in front of the shipped assets). Each
// call gives the director a fresh offscreen view.
inline void setUpEngineWithTheSnake(int level) {
    using namespace engine;
    static bool ready = [level] {
        SDL_Init(0);
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        TTF_Init();
        char pattern[] = "/tmp/candytrail-bench-XXXXXX";
        const std::filesystem::path root = mkdtemp(pattern);
        writeSnakeAssets(root, level);
        files().setSearchPaths({(root / "assets/").string(), CANDYTRAIL_ASSET_DIR});
        files().setWritablePath((root / "save/").string());
        setMessageBoxStyle(MessageBoxStyle::Print);
        return true;
    }();
    (void)ready;
    director().reset();
    director().setView(std::make_unique<OffscreenView>("bench", Size(440, 660)));
}

// The play layer of level `level`, built (the run stops if it cannot be).
inline engine::Ptr<GamingArcade> buildSnakeLevel(int level) {
    auto layer = GamingArcade::create();
    if (!layer->MapInit(level)) {
        std::abort();
    }
    return layer;
}

// Where the finger is over the `step`th cell of the snake (row by row, each
// row the other way round from the one before).
inline engine::Vec2 snakeCell(GamingArcade& layer, int step) {
    const int r = step / kSnakeSide, i = step % kSnakeSide;
    const int c = r % 2 == 0 ? i : kSnakeSide - 1 - i;
    return layer.getCells()[static_cast<std::size_t>(r * kSnakeSide + c)]->getPosition();
}

// The level made the director's scene.
inline void runInItsScene(const engine::Ptr<GamingArcade>& layer) {
    auto scene = engine::Scene::create();
    scene->addChild(layer, 0, "gaming");
    engine::director().runWithScene(scene);
}

// The level (its scene is the director's from now on) with the finger's path
// through every cell drawn and lifted.
inline engine::Ptr<GamingArcade> playSnakeInItsScene(engine::Ptr<GamingArcade> layer) {
    using engine::director;
    runInItsScene(layer);
    director().touchBegan(snakeCell(*layer, 0));
    for (int step = 0; step < kSnakeSide * kSnakeSide; ++step) {
        director().touchMoved(snakeCell(*layer, step));
    }
    director().touchEnded(snakeCell(*layer, kSnakeSide * kSnakeSide - 1));
    return layer;
}

// The level with the finger still down after `cells` cells of the snake,
// moved on a cell every `framesPerCell` frames as a player's finger does:
// the flame under the finger and the bursts of the cells behind it burning.
inline engine::Ptr<GamingArcade> dragSnakeInItsScene(engine::Ptr<GamingArcade> layer, int cells,
                                                     int framesPerCell) {
    using engine::director;
    runInItsScene(layer);
    director().touchBegan(snakeCell(*layer, 0));
    for (int step = 0; step < cells; ++step) {
        director().touchMoved(snakeCell(*layer, step));
        for (int frame = 0; frame < framesPerCell; ++frame) {
            director().mainLoopStep(1.0f / 60.0f);
        }
    }
    return layer;
}

} // namespace bench
