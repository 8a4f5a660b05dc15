// The level positions ("Map/level_pos.txt"): read, and the map built on them.
#include "FuzzWorld.h"

#include "engine/Director.h"
#include "player/Database.h"
#include "screens/LevelPositions.h"
#include "screens/MapScene.h"

// The input shadows the built positions file, so the direct read and the map scene take the same
// text. A tap at (220, 330), two frames in, then runs touch handling over those positions.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::FreshWorld world;
    fuzz::writeAsset("Map/level_pos.txt", fuzz::text(data, size));
    (void)readLevelPositions("Map/level_pos.txt", Database::getInstance()->stars.size(), 440);
    engine::director().runWithScene(createMapScene());
    fuzz::runFrames(2);
    engine::director().touchBegan({220, 330});
    engine::director().touchEnded({220, 330});
    fuzz::runFrames(2);
    return 0;
}
