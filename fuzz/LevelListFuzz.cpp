// The level list as the game ships it ("Map/level.txt" among the assets, no
// save yet): loaded into a new record, shown on the map, and a level opened.
#include "FuzzWorld.h"

#include "board/LevelFile.h"
#include "engine/Director.h"
#include "player/Database.h"
#include "screens/MapScene.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::FreshWorld world;
    fuzz::writeAsset("Map/level.txt", fuzz::text(data, size));
    Database* record = Database::getInstance();
    int next = record->getHighestLevel();
    record->submitRating();
    (void)loadLevelFile(next);
    engine::director().runWithScene(createMapScene(next, 1, next + 1, false));
    fuzz::runFrames(5);
    return 0;
}
