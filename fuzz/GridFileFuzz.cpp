// A grid file ("Map/1.txt") as the board reads it: checked, then built into a
// play layer that is played as a player would, a drag over every cell.
#include "FuzzWorld.h"

#include "board/GamingArcade.h"
#include "board/LevelFile.h"
#include "engine/Director.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::FreshWorld world;
    fuzz::writeAsset("Map/1.txt", fuzz::text(data, size));
    if (!loadLevelFile(1).level) {
        return 0;
    }
    auto layer = GamingArcade::create();
    if (!layer || !layer->MapInit(1)) {
        return 0;
    }
    auto scene = engine::Scene::create();
    scene->addChild(layer, 0, "gaming");
    engine::director().runWithScene(scene);
    fuzz::runFrames(2);
    engine::director().touchBegan(layer->getPath().front());
    for (const auto& cell : layer->getCells()) {
        engine::director().touchMoved(cell->getPosition());
        fuzz::runFrames(1);
    }
    engine::director().touchEnded(layer->getCells().back()->getPosition());
    fuzz::runFrames(30);
    return 0;
}
