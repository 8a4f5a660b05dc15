// The player's saved level list ("Map/level.txt" in the save folder): loaded
// (and repaired) by the record, then a level won from the map, as the result
// popup's next button does, which rewrites the list.
#include "FuzzWorld.h"

#include "engine/Director.h"
#include "player/Database.h"
#include "screens/MapScene.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::freshWorld();
    fuzz::writeSave("Map/level.txt", fuzz::text(data, size));
    Database* record = Database::getInstance();
    int level = record->getHighestLevel();
    engine::director().runWithScene(createMapScene(level, 3, level + 1, true));
    fuzz::runFrames(90);
    record->SaveLevel();
    return 0;
}
