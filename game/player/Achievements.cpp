// Coins, diamonds and the achievements they grant; the achievement data and
// its diamond rewards; the fruit totals.

#include "player/Database.h"

#include "services/ServiceIds.h"
#include "services/Services.h"
#include "util/FileHelpers.h"
#include "util/TextUtils.h"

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
constexpr int kFruitRewardAt = 666;

constexpr const char* kAchievementFile = "Achiev_Data.txt";

bool holds(const std::vector<std::string>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

} // namespace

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
    write(kAchievementFile, achieData);
}

void Database::getReward(int index) {
    if (!holds(achieReward, index)) {
        return;
    }
    setDiamond(getDiamond() + toInt(achieReward[static_cast<std::size_t>(index)]));
}

void Database::grantAchievement(int index) {
    if (std::string id = achievementId(index); !id.empty()) {
        services().unlockAchievement(id);
    }
    // Marked before the reward is paid: paying goes through setDiamond, which
    // would otherwise see the achievement still open and grant it again, and
    // again, without end.
    setAchieData(index, 1);
    getReward(index);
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
    int after = before + count;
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
