#include "economy/EconomyScreens.h"

#include "economy/ShopHammer.h"
#include "economy/ShopReset.h"
#include "economy/ShopUndo.h"
#include "economy/Store.h"

namespace {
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
    return nullptr;
}

engine::Ptr<engine::Layer> makeItemShop(ShopItem item, int level) {
    auto shop = makeShop(item);
    if (shop) {
        shop->LayerInit(level);
    }
    return shop;
}

engine::Ptr<engine::Layer> makeStore(StorePreviusScreenIs previous, StoreTypeIs goods) {
    auto store = Store::create();
    if (store) {
        store->LayerInit(previous, goods);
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
    case StoreTypeGold:
    case StoreTypeCombo:
        return "storeGold";
    }
    return "storeGold";
}

engine::Ptr<engine::Layer> createItemShop(ShopItem item, int level) {
    return itemShopMaker() ? itemShopMaker()(item, level) : makeItemShop(item, level);
}

engine::Ptr<engine::Layer> createStore(StorePreviusScreenIs previous, StoreTypeIs goods) {
    return storeMaker() ? storeMaker()(previous, goods) : makeStore(previous, goods);
}

bool addStore(engine::Node* scene, StorePreviusScreenIs previous, StoreTypeIs goods) {
    auto store = createStore(previous, goods);
    if (!store || !scene) {
        return false;
    }
    scene->addChild(store, 5, storeChildName(goods));
    return true;
}

bool addItemShop(engine::Node* scene, ShopItem item, int level) {
    auto shop = createItemShop(item, level);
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
