#include "services/ServiceReports.h"

#include "player/BalanceLines.h"
#include "player/Database.h"
#include "util/Saturating.h"

void reportFullscreenAdPreloaded() {
    services().showPreloadedFullscreenAd();
}

void reportVideoWatched() {
    Database* db = Database::getInstance();
    // The kind stays set: the store chooses it again before the next video.
    switch (db->videoRewardKind) {
    case 1:
        db->setMoney(saturatingAdd(db->getMoney(), db->balance(Balance::VideoGold)));
        break;
    case 2:
        db->setLife(saturatingAdd(db->getLife(), db->balance(Balance::VideoLives)));
        break;
    case 3:
        db->setDiamond(saturatingAdd(db->getDiamond(), db->balance(Balance::VideoDiamonds)));
        break;
    default:
        break;
    }
}

void reportChartboostFullscreenAdPreloaded() {
    services().showChartboostFullscreenAd();
}

void reportChartboostVideoWatched() {}

void reportVungleVideoWatched() {}

void reportPurchase(PurchaseOutcome outcome, const std::string& product, const std::string& message) {
    auto listener = services().purchaseListener();
    if (!listener) {
        return;
    }
    switch (outcome) {
    case PurchaseOutcome::Success:
        listener->onSuccess(product);
        break;
    case PurchaseOutcome::Fail:
        listener->onFailure(product, message);
        break;
    case PurchaseOutcome::Cancel:
        listener->onCanceled(product);
        break;
    }
}
