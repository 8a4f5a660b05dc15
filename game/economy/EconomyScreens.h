#pragma once
// How the rest of the game opens the item shops and the store. Each opener
// passes what the popup needs (who opened it, what it sells, the level) and
// adds what comes back to the running scene under its child name. When no
// popup can be made (null comes back) the opener leaves the player where
// they are.

#include "engine/Layer.h"

#include <functional>
#include <string>

// Who opened a store; decides what its closing resumes.
enum StorePreviusScreenIs {
    StorePreviusScreenMap = 0,
    StorePreviusScreenShop = 1,
    StorePreviusScreenResult = 2,
    StorePreviusScreenPrepare = 3,
    StorePreviusScreenStoreLife = 4,
    StorePreviusScreenStoreGold = 5,
};

// What a store sells.
enum StoreTypeIs {
    StoreTypeLife = 0,
    StoreTypeGold = 1,
    StoreTypeDiamond = 2,
    StoreTypeCombo = 3,
};

enum class ShopItem { Undo, Reset, Hammer };

// The child name a store selling these goods is added under.
std::string storeChildName(StoreTypeIs goods);

// Adds the store to `scene` under its child name at z-order 5; false, with
// nothing added, when no store can be made. The opener then pauses itself.
bool addStore(engine::Node* scene, StorePreviusScreenIs previous, StoreTypeIs goods);
// Adds the item shop for a level to `scene` as "shop" at z-order 3; false when none can be made.
bool addItemShop(engine::Node* scene, ShopItem item, int level);

// The item shop for a level, built; null when it cannot be made.
engine::Ptr<engine::Layer> createItemShop(ShopItem item, int level);
// The store, built; null when it cannot be made.
engine::Ptr<engine::Layer> createStore(StorePreviusScreenIs previous, StoreTypeIs goods);

// Tests see what the openers hand over by installing their own makers; an
// empty maker brings back the real shops and stores.
using ItemShopMaker = std::function<engine::Ptr<engine::Layer>(ShopItem, int)>;
using StoreMaker = std::function<engine::Ptr<engine::Layer>(StorePreviusScreenIs, StoreTypeIs)>;
void setItemShopMaker(ItemShopMaker maker);
void setStoreMaker(StoreMaker maker);
