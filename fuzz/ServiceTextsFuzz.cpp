// The names and descriptions of the achievements and leaderboards
// ("achievements.txt"): parsed, and every entry the screens show looked up.
#include "FuzzWorld.h"

#include "services/ServiceTexts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ServiceTexts texts = ServiceTexts::parse(fuzz::text(data, size));
    for (int index = -1; index <= 17; ++index) {
        (void)texts.achievement(index);
    }
    (void)texts.find("leaderboard.gold");
    (void)texts.find("leaderboard.stars");
    return 0;
}
