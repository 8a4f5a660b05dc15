/*
 * Trades diamonds for lives, or asks for a video when the price is 0. The life limit is checked
 * before the diamonds, so a pack that would not fit never opens the diamond store.
 */
#include "economy/StoreItemLifeHandle.h"

#include "player/BalanceLines.h"
#include "player/Database.h"
#include "util/Saturating.h"

#include <array>

namespace {
constexpr int kVideoLivesKind = 2;
constexpr std::array<int, 3> kPackPriceLines{Balance::LifePack1Price, Balance::LifePack2Price,
                                             Balance::LifePack3Price};
} // namespace

void StoreItemLifeHandle::Buy() {
    sendStoreEvent("Store - Life", packAction("Life", kPackPriceLines));
    if (price == 0) {
        requestVideo(kVideoLivesKind);
        return;
    }
    Database* db = Database::getInstance();
    const int diamonds = db->getDiamond();
    const int lives = db->getLife();
    // With a maximum of 5, a pack of 3 passes at 2 lives and is refused at 3.
    if (saturatingAdd(lives, amountReceived) > db->getMaxLife()) {
        return; // the lives past the maximum would be paid for and never given
    }
    if (diamonds < price) {
        openDiamondStoreOver("storeLife", StorePreviusScreenStoreLife);
        return;
    }
    db->setDiamond(diamonds - price);
    db->setLife(lives + amountReceived);
}
