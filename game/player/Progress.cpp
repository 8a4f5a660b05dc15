// Stars per level: saving them, the highest open level and the star total.

#include "player/Database.h"

#include "player/SavedList.h"
#include "services/ServiceIds.h"
#include "services/Services.h"
#include "util/FileHelpers.h"
#include "util/TextUtils.h"

#include <algorithm>
#include <utility>

namespace {
// What the game reports when every level has been won.
constexpr int kLastLevel = 100;

// Stars of a level: -1 locked, 0 open, 1 to 3 won.
EntryRange levelRange(std::size_t) {
    return {-1, 3};
}

// The index of the level after the last one won (0 when none is won).
std::size_t afterLastWin(const std::vector<int>& stars) {
    auto lastWon = std::find_if(stars.rbegin(), stars.rend(), [](int earned) { return earned > 0; });
    return static_cast<std::size_t>(stars.rend() - lastWon);
}

// A list with levels left to play but none of them open after the last win
// would never record progress again.
bool leavesNothingToPlay(const std::vector<int>& stars) {
    std::size_t next = afterLastWin(stars);
    return next < stars.size() &&
           std::find(stars.begin() + static_cast<std::ptrdiff_t>(next), stars.end(), 0) == stars.end();
}
} // namespace

void Database::loadLevels() {
    CheckedList list = loadCheckedList(levelSave_.name(), {levelRange, "-1"});
    levelData = list.entries;
    stars.clear();
    for (const auto& line : levelData) {
        stars.push_back(toInt(line));
    }
    if (list.damage.empty() && leavesNothingToPlay(stars)) {
        list.damage = "is damaged (no level is open after the last one won)";
    }
    if (list.damage.empty()) {
        return;
    }
    // The level after the last one won stays open, so the game can always go on.
    auto next = afterLastWin(stars);
    if (next < stars.size() && stars[next] < 0) {
        stars[next] = 0;
        levelData[next] = integer2string(0);
    }
    keepDamagedList(levelSave_, list.damage, levelData);
}

int Database::currentLevel() const {
    auto open = std::find(stars.rbegin(), stars.rend(), 0);
    return open == stars.rend() ? static_cast<int>(stars.size()) : static_cast<int>(stars.rend() - open);
}

Database::LevelProgress Database::recordLevelResult(int level, int earned) {
    LevelProgress progress;
    progress.level = level;
    bool known = level >= 1 && static_cast<std::size_t>(level) <= stars.size();
    if (known && stars[static_cast<std::size_t>(level - 1)] != -1) {
        int current = currentLevel();
        int& recorded = stars[static_cast<std::size_t>(level - 1)];
        if (recorded < earned) {
            recorded = earned;
            progress.betterStars = true;
        }
        if (earned > 0 && level == current) {
            progress.wonCurrent = true;
            // A later level that is somehow won already keeps its stars.
            if (static_cast<std::size_t>(level) < stars.size() &&
                stars[static_cast<std::size_t>(level)] < 0) {
                stars[static_cast<std::size_t>(level)] = 0;
            }
        }
        if (progress.betterStars || progress.wonCurrent) {
            SaveLevel();
        }
    }
    latestProgress_ = progress;
    return progress;
}

std::optional<Database::LevelProgress> Database::takeLatestProgress() {
    return std::exchange(latestProgress_, std::nullopt);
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
    levelSave_.write(levelData);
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
