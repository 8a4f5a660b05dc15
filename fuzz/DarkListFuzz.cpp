// The dark list ("Map/dark.txt"): loaded into the record, and every level's
// play layer chosen by it.
#include "FuzzWorld.h"

#include "lessons/PlayLayerChoice.h"
#include "player/Database.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::FreshWorld world;
    fuzz::writeAsset("Map/dark.txt", fuzz::text(data, size));
    Database* record = Database::getInstance();
    for (int level : record->darkLevels) {
        (void)choosePlayLayer(level, *record);
    }
    return 0;
}
