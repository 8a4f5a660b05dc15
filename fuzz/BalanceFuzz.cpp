// The balance ("balance.txt"): loaded by the record, then every value paid or
// charged the way play, the result popup and the store offers do.
#include "FuzzWorld.h"

#include "player/Database.h"
#include "services/ServiceReports.h"
#include "util/Saturating.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::FreshWorld world;
    fuzz::writeAsset("balance.txt", fuzz::text(data, size));
    Database* record = Database::getInstance();
    for (int line = 0; line < 45; ++line) {
        record->setMoney(saturatingAdd(record->getMoney(), record->balance(line)));
        record->setDiamond(saturatingAdd(record->getDiamond(), record->balance(line)));
    }
    for (int kind = 1; kind <= 3; ++kind) {
        record->videoRewardKind = kind;
        reportVideoWatched();
    }
    return 0;
}
