/*
 * The stored value of achievement 3 is the guard: 0 lets the unlock and reward run, then 1 makes
 * later purchases skip them.
 */
#include "economy/IAPHandler.h"

#include "player/Database.h"

namespace {
constexpr int kFirstPurchaseAchievement = 3;
} // namespace

void IAPHandler::onSuccess(const std::string&) {
    Database* db = Database::getInstance();
    if (db->getAchieData(kFirstPurchaseAchievement) == 0) {
        services().unlockAchievement(db->achievementId(kFirstPurchaseAchievement));
        db->getReward(kFirstPurchaseAchievement);
        db->setAchieData(kFirstPurchaseAchievement, 1);
    }
}
