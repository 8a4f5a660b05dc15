// The balance ("balance.txt" in the save folder, shadowing the shipped one, as
// a player may leave it): loaded by the record, then charged and paid by the
// game's own code: the four stores with their rows and every offer's Buy, the
// three item shops, the purchase reports and the rewarded videos, for a poor,
// a modest and a rich player.
#include "FuzzWorld.h"

#include "economy/EconomyScreens.h"
#include "economy/Shop.h"
#include "economy/StoreOffers.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "player/Database.h"
#include "services/ServiceReports.h"

#include <climits>

namespace {

void openEveryStore(engine::Scene& scene) {
    for (StoreTypeIs goods : {StoreTypeLife, StoreTypeGold, StoreTypeDiamond, StoreTypeCombo}) {
        if (!scene.getChildByName(storeChildName(goods))) {
            addStore(&scene, StorePreviusScreenMap, goods, {});
        }
    }
}

void buyEveryOffer() {
    for (int index = 0; index < 4; ++index) {
        getLifePack(index)->Buy();
        getGoldPack(index)->Buy();
        auto diamonds = getDiamondPack(index);
        diamonds->Buy();
        reportPurchase(PurchaseOutcome::Success, diamonds->getProductName());
    }
    for (int kind = 1; kind <= 3; ++kind) {
        Database::getInstance()->videoRewardKind = kind;
        reportVideoWatched();
    }
}

void buyEveryItem(engine::Scene& scene) {
    for (ShopItem item : {ShopItem::Undo, ShopItem::Reset, ShopItem::Hammer}) {
        if (!addItemShop(&scene, item, 5, {})) {
            continue;
        }
        if (auto* shop = dynamic_cast<Shop*>(scene.getChildByName("shop"))) {
            shop->BuyItem();
            shop->BuyItem();
            shop->removeFromParent(true);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::FreshWorld world;
    fuzz::writeSave("balance.txt", fuzz::text(data, size));
    Database* record = Database::getInstance();
    auto scene = engine::Scene::create();
    engine::director().runWithScene(scene);
    fuzz::runFrames(1);
    for (int purse : {0, 1000, INT_MAX}) {
        record->money = purse;
        record->diamond = purse;
        record->life = purse == 0 ? 0 : 9;
        openEveryStore(*scene);
        buyEveryOffer();
        buyEveryItem(*scene);
        fuzz::runFrames(1);
    }
    return 0;
}
