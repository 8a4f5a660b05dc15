// The player's saved level list ("Map/level.txt" in the save folder): loaded
// (and repaired) by the record, then a level won from the map, as the result
// popup's next button does, which rewrites the list, and the next level's
// preparation popup opened, as the end of the unlock walk does (without
// waiting the walk's second).
#include "FuzzWorld.h"

#include "engine/Director.h"
#include "player/Database.h"
#include "screens/MapScene.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::FreshWorld world;
    fuzz::writeSave("Map/level.txt", fuzz::text(data, size));
    Database* record = Database::getInstance();
    int level = record->getHighestLevel();
    auto scene = createMapScene(level, 3, level + 1, false);
    engine::director().runWithScene(scene);
    fuzz::runFrames(2);
    if (static_cast<std::size_t>(level) <
        record->stars.size()) { // after the last level the game thanks instead
        addPreparePopup(*scene, level + 1);
        fuzz::runFrames(2);
    }
    record->SaveLevel();
    return 0;
}
