// The achievement files: the saved data ("Achiev_Data.txt"), the shipped
// rewards ("Achiev_Reward.txt") and level identifiers
// ("Achievement_Level.txt"), one piece of the input each. Loaded by the
// record, then every achievement granted and the fruit totals grown.
#include "FuzzWorld.h"

#include "player/Database.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::FreshWorld world;
    auto files = fuzz::pieces(fuzz::text(data, size), 3);
    fuzz::writeSave("Achiev_Data.txt", files[0]);
    fuzz::writeAsset("Achiev_Reward.txt", files[1]);
    fuzz::writeAsset("Achievement_Level.txt", files[2]);
    Database* record = Database::getInstance();
    for (int index = 0; index <= 16; ++index) {
        (void)record->achievementId(index);
        if (record->getAchieData(index) == 0) {
            record->grantAchievement(index);
        }
    }
    record->addWatermelon(700);
    record->addPapaya(1);
    record->addChungCake(665);
    record->setMoney(333333);
    record->setDiamond(333);
    return 0;
}
