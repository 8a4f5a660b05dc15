#pragma once
// The snake board played the way both game benchmarks play it: the level
// runs in its own scene and the finger draws the whole snake at once.

#include "board/GamingArcade.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "support/SnakeLevel.h"

namespace bench {

// The level (its scene is the director's from now on) with the finger's path
// through every cell drawn and lifted.
inline engine::Ptr<GamingArcade> playSnakeInItsScene(engine::Ptr<GamingArcade> layer) {
    using engine::director;
    auto scene = engine::Scene::create();
    scene->addChild(layer, 0, "gaming");
    director().runWithScene(scene);
    auto at = [&](int r, int c) {
        return layer->getCells()[static_cast<std::size_t>(r * kSnakeSide + c)]->getPosition();
    };
    director().touchBegan(at(0, 0));
    for (int r = 0; r < kSnakeSide; ++r) {
        for (int i = 0; i < kSnakeSide; ++i) {
            director().touchMoved(at(r, r % 2 == 0 ? i : kSnakeSide - 1 - i));
        }
    }
    director().touchEnded(at(kSnakeSide - 1, 0));
    return layer;
}

} // namespace bench
