// Stars per level: saving them, the highest open level and the star total.

#include "player/Database.h"

#include "services/ServiceIds.h"
#include "services/Services.h"
#include "util/FileHelpers.h"
#include "util/TextUtils.h"

#include <algorithm>

namespace {
// What the game reports when every level has been won.
constexpr int kLastLevel = 100;
} // namespace

bool Database::countPlayForAd(int level) {
    // An ad every fifth result on the first twenty levels, one fewer per
    // twenty levels after, and after every result from level 81 on (also
    // past level 100, where the count would otherwise reach zero).
    int period = std::max(1, 5 - (level - 1) / 20);
    int count = getPlayCount() + 1;
    bool due = count % period == 0;
    setPlayCount(due ? 0 : count);
    return due;
}

void Database::SaveLevel() {
    if (levelData.size() < stars.size()) {
        levelData.resize(stars.size());
    }
    for (std::size_t i = 0; i < stars.size(); ++i) {
        std::string text = integer2string(stars[i]);
        if (levelData[i] != text) {
            levelData[i] = text;
        }
    }
    write("Map/level.txt", levelData);
}

int Database::getHighestLevel() const {
    auto open = std::find(stars.begin(), stars.end(), 0);
    return open == stars.end() ? kLastLevel : static_cast<int>(open - stars.begin()) + 1;
}

void Database::submitRating() {
    long long total = 0;
    for (int earned : stars) {
        if (earned <= 0) {
            break; // the first open or locked level ends the run of won ones
        }
        total += earned;
    }
    services().submitScore(ServiceIds::get().starsLeaderboard(), total);
}
