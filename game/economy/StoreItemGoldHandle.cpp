/*
 * Trades diamonds for coins, or asks for a video when the price is 0. A shortfall opens the
 * diamond store and leaves both balances alone; otherwise the price is taken and the coins are
 * added.
 */
#include "economy/StoreItemGoldHandle.h"

#include "player/BalanceLines.h"
#include "player/Database.h"
#include "util/Saturating.h"

#include <array>

namespace {
constexpr int kVideoGoldKind = 1;
constexpr std::array<int, 3> kPackPriceLines{Balance::GoldPack1Price, Balance::GoldPack2Price,
                                             Balance::GoldPack3Price};
constexpr int kHeapFrom = 10000;
} // namespace

std::string StoreItemGoldHandle::getItemReceive() {
    return amountReceived < kHeapFrom ? "images/coin.png" : "images/coins.png";
}

void StoreItemGoldHandle::Buy() {
    sendStoreEvent("Store - Gold", packAction("Gold", kPackPriceLines));
    if (price == 0) {
        requestVideo(kVideoGoldKind);
        return;
    }
    Database* db = Database::getInstance();
    const int diamonds = db->getDiamond();
    const int coins = db->getMoney();
    // With 30 diamonds, a price of 30 passes and leaves 0; a price of 31 does not.
    if (diamonds < price) {
        openDiamondStoreOver("storeGold", StorePreviusScreenStoreGold);
        return;
    }
    db->setDiamond(diamonds - price);
    db->setMoney(saturatingAdd(coins, amountReceived));
}
