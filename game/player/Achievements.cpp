// Coins, diamonds and the achievements they grant; the achievement data and
// its diamond rewards; the fruit totals.

#include "player/Database.h"

#include "player/SavedList.h"
#include "services/ServiceIds.h"
#include "services/Services.h"
#include "util/FileHelpers.h"
#include "util/Saturating.h"
#include "util/TextUtils.h"

#include <climits>
#include <cstdio>

namespace {

enum Achievement {
    FirstGoldSpent = 1,
    FirstDiamondSpent = 2,
    Watermelons = 4,
    Papayas = 5,
    ChungCakes = 6,
    GoldWealth = 7,
    DiamondWealth = 8,
};

constexpr int kGoldWealthAbove = 333332;
constexpr int kDiamondWealthAbove = 332;

constexpr std::size_t kAchievementCount = 17;

// Fruit entries are totals; every other entry is a granted mark, 0 or 1.
EntryRange achievementRange(std::size_t index) {
    return Database::isFruitTotal(static_cast<int>(index)) ? EntryRange{0, INT_MAX} : EntryRange{0, 1};
}

bool holds(const std::vector<std::string>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

} // namespace

bool Database::isFruitTotal(int index) {
    return index == Watermelons || index == Papayas || index == ChungCakes;
}

void Database::loadAchievementLists() {
    readAllLine("Achievement_Level.txt", achieLevels);
    readAllLine("Achiev_Reward.txt", achieReward);
    CheckedList data = loadCheckedList(achievementSave_.name(), {achievementRange, "0"});
    achieData = data.entries;
    if (!data.damage.empty()) {
        keepDamagedList(achievementSave_, data.damage, achieData);
    }
    if (achieData.size() < kAchievementCount) {
        std::fprintf(stderr, "%s holds %zu of its %zu achievements; the missing ones read as 0\n",
                     achievementSave_.name().c_str(), achieData.size(), kAchievementCount);
    }
}

int Database::getAchieData(int index) const {
    return holds(achieData, index) ? toInt(achieData[static_cast<std::size_t>(index)]) : 0;
}

void Database::setAchieData(int index, int value) {
    if (index < 0) {
        return;
    }
    if (!holds(achieData, index)) {
        achieData.resize(static_cast<std::size_t>(index) + 1, "0");
    }
    achieData[static_cast<std::size_t>(index)] = integer2string(value);
    writeAchievement();
}

void Database::writeAchievement() {
    achievementSave_.write(achieData);
}

void Database::getReward(int index) {
    if (!holds(achieReward, index)) {
        return;
    }
    setDiamond(saturatingAdd(getDiamond(), toInt(achieReward[static_cast<std::size_t>(index)])));
}

void Database::grantAchievement(int index, bool paysReward) {
    // Paying goes through setDiamond, which sees the achievement still open
    // until it is marked below and would grant it again, without end.
    if (!grantsBeingPaid_.insert(index).second) {
        return;
    }
    if (std::string id = achievementId(index); !id.empty()) {
        services().unlockAchievement(id);
    }
    if (paysReward) {
        getReward(index);
    }
    setAchieData(index, 1);
    grantsBeingPaid_.erase(index);
}

void Database::setMoney(int n) {
    if (n < money && getAchieData(FirstGoldSpent) == 0) {
        grantAchievement(FirstGoldSpent);
    }
    money = n;
    if (n > kGoldWealthAbove && getAchieData(GoldWealth) == 0) {
        grantAchievement(GoldWealth);
    }
    Write();
    services().submitScore(ServiceIds::get().goldLeaderboard(), money);
}

void Database::setDiamond(int n) {
    bool spending = n < diamond;
    diamond = n;
    // The reward of a grant comes on top of n through a second setDiamond,
    // which is never a spending.
    if (spending && getAchieData(FirstDiamondSpent) == 0) {
        grantAchievement(FirstDiamondSpent);
    }
    if (n > kDiamondWealthAbove && getAchieData(DiamondWealth) == 0) {
        grantAchievement(DiamondWealth);
    }
    Write();
}

void Database::addFruit(int index, int count) {
    int before = getAchieData(index);
    int after = saturatingAdd(before, count);
    setAchieData(index, after);
    // Paid once, when the total crosses the mark; the map reports the
    // achievement's progress itself.
    if (after >= kFruitRewardAt && before < kFruitRewardAt) {
        getReward(index);
    }
}

void Database::addWatermelon(int count) {
    addFruit(Watermelons, count);
}
void Database::addPapaya(int count) {
    addFruit(Papayas, count);
}
void Database::addChungCake(int count) {
    addFruit(ChungCakes, count);
}
