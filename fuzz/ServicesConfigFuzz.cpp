// The services configuration ("services.cfg"): parsed, and every identifier
// the game asks for looked up.
#include "FuzzWorld.h"

#include "services/ServiceIds.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ServiceIds ids = ServiceIds::parse(fuzz::text(data, size));
    for (int index = -1; index <= 12; ++index) {
        (void)ids.achievement(index);
    }
    (void)ids.goldLeaderboard();
    (void)ids.starsLeaderboard();
    for (const char* fruit : {"watermelon", "papaya", "chungcake"}) {
        (void)ids.fruitAchievement(fruit);
    }
    return 0;
}
