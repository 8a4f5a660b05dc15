// The save ("database.txt"): loaded (and repaired) by the record, then used as
// a run uses it: lives refilled by the clock, coins and diamonds spent and
// earned (each a save), and the record read back as the next start would.
#include "FuzzWorld.h"

#include "player/Database.h"
#include "util/Saturating.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::FreshWorld world;
    fuzz::writeSave("database.txt", fuzz::text(data, size));
    Database* record = Database::getInstance();
    record->Update();
    (void)record->getLifeString();
    (void)record->getTimeLeftToAddLife();
    // Spent only when there is something to spend, as the game does.
    if (record->getMoney() > 0) {
        record->setMoney(record->getMoney() - 1);
    }
    record->setDiamond(saturatingAdd(record->getDiamond(), 1));
    if (record->getLife() > 0) {
        record->setLife(record->getLife() - 1);
    }
    if (record->getLife() < record->getMaxLife()) {
        record->addLife();
    }
    record->setMusicVol(record->getMusicVol());
    record->Write();
    const int money = record->getMoney(), diamond = record->getDiamond(), life = record->getLife();

    // What was saved is what the next start reads.
    Database::destroyInstance();
    record = Database::getInstance();
    if (record->getMoney() != money || record->getDiamond() != diamond || record->getLife() != life) {
        std::abort();
    }
    return 0;
}
