/*
 * Builds the item shops and stores and puts them on a scene. The add functions call the create
 * functions, which use an installed maker if there is one and the real builder otherwise. The
 * close action travels down the same path by move until the popup holds it, and runs when the
 * popup closes. A null popup is passed back up, and the add functions turn it into false.
 */
#include "economy/EconomyScreens.h"

#include "economy/ShopHammer.h"
#include "economy/ShopReset.h"
#include "economy/ShopUndo.h"
#include "economy/Store.h"
#include "engine/Director.h"

namespace {
// The maker is a function-local static returned by reference: it exists from the first call on,
// and setItemShopMaker assigns through the same reference that createItemShop reads.
ItemShopMaker& itemShopMaker() {
    static ItemShopMaker maker;
    return maker;
}
StoreMaker& storeMaker() {
    static StoreMaker maker;
    return maker;
}

engine::Ptr<Shop> makeShop(ShopItem item) {
    switch (item) {
    case ShopItem::Undo:
        return ShopUndo::create();
    case ShopItem::Reset:
        return ShopReset::create();
    case ShopItem::Hammer:
        return ShopHammer::create();
    }
    // Reached only by a value outside the three items; makeItemShop then skips the setup and
    // passes the null on.
    return nullptr;
}

engine::Ptr<engine::Layer> makeItemShop(ShopItem item, int level, WhenClosed whenClosed) {
    auto shop = makeShop(item);
    if (shop) {
        shop->LayerInit(level);
        shop->setWhenClosed(std::move(whenClosed));
    }
    return shop;
}

engine::Ptr<engine::Layer> makeStore(StorePreviusScreenIs previous, StoreTypeIs goods,
                                     WhenClosed whenClosed) {
    auto store = Store::create();
    if (store) {
        store->LayerInit(previous, goods);
        store->setWhenClosed(std::move(whenClosed));
    }
    return store;
}
} // namespace

std::string storeChildName(StoreTypeIs goods) {
    switch (goods) {
    case StoreTypeLife:
        return "storeLife";
    case StoreTypeDiamond:
        return "storeDiamond";
    // Gold and combo stores share one child name, so a lookup by "storeGold" does not tell them
    // apart.
    case StoreTypeGold:
    case StoreTypeCombo:
        return "storeGold";
    }
    return "storeGold";
}

WhenClosed resumeChildNamed(std::string name) {
    // The lambda owns its copy of the name and looks the node up only when it runs, so an opener
    // removed in the meantime is skipped rather than reached through a stale pointer.
    return [name = std::move(name)] {
        engine::Scene* scene = engine::director().getRunningScene();
        if (engine::Node* opener = scene ? scene->getChildByName(name) : nullptr) {
            opener->resume();
        }
    };
}

engine::Ptr<engine::Layer> createItemShop(ShopItem item, int level, WhenClosed whenClosed) {
    return itemShopMaker() ? itemShopMaker()(item, level, std::move(whenClosed))
                           : makeItemShop(item, level, std::move(whenClosed));
}

engine::Ptr<engine::Layer> createStore(StorePreviusScreenIs previous, StoreTypeIs goods,
                                       WhenClosed whenClosed) {
    return storeMaker() ? storeMaker()(previous, goods, std::move(whenClosed))
                        : makeStore(previous, goods, std::move(whenClosed));
}

bool addStore(engine::Node* scene, StorePreviusScreenIs previous, StoreTypeIs goods, WhenClosed whenClosed) {
    auto store = createStore(previous, goods, std::move(whenClosed));
    // The popup is built before the scene is checked; with a null scene it is simply released when
    // the Ptr goes out of scope.
    if (!store || !scene) {
        return false;
    }
    scene->addChild(store, 5, storeChildName(goods));
    return true;
}

bool addItemShop(engine::Node* scene, ShopItem item, int level, WhenClosed whenClosed) {
    auto shop = createItemShop(item, level, std::move(whenClosed));
    if (!shop || !scene) {
        return false;
    }
    scene->addChild(shop, 3, "shop");
    return true;
}

void setItemShopMaker(ItemShopMaker maker) {
    itemShopMaker() = std::move(maker);
}
void setStoreMaker(StoreMaker maker) {
    storeMaker() = std::move(maker);
}
