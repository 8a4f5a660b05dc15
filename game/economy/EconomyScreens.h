#pragma once
// How the rest of the game opens the item shops and the store. Each opener
// passes what the popup needs (who opened it, what it sells, the level) and
// what to do when it closes, and adds what comes back to the running scene
// under its child name. When no popup can be made (null comes back) the
// opener leaves the player where they are.

#include "engine/Layer.h"
#include "player/ItemTable.h"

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

// What a store or shop does once it has closed: given by its opener, which
// finds itself again by its child name on the running scene (the popup that
// closes holds no pointer to it). Empty: nothing is resumed.
using WhenClosed = std::function<void()>;

// The opener's part for a layer that paused itself: the running scene's
// child named `name`, if it is still there, is engine-resumed.
WhenClosed resumeChildNamed(std::string name);

// The child name a store selling these goods is added under.
std::string storeChildName(StoreTypeIs goods);

// Adds the store to `scene` under its child name at z-order 5; false, with
// nothing added, when no store can be made. The opener then pauses itself.
bool addStore(engine::Node* scene, StorePreviusScreenIs previous, StoreTypeIs goods, WhenClosed whenClosed);
// Adds the item shop for a level to `scene` as "shop" at z-order 3; false when none can be made.
bool addItemShop(engine::Node* scene, ShopItem item, int level, WhenClosed whenClosed);

// The item shop for a level, built; null when it cannot be made.
engine::Ptr<engine::Layer> createItemShop(ShopItem item, int level, WhenClosed whenClosed);
// The store, built; null when it cannot be made.
engine::Ptr<engine::Layer> createStore(StorePreviusScreenIs previous, StoreTypeIs goods,
                                       WhenClosed whenClosed);

// Tests see what the openers hand over by installing their own makers; an
// empty maker brings back the real shops and stores.
using ItemShopMaker = std::function<engine::Ptr<engine::Layer>(ShopItem, int, WhenClosed)>;
using StoreMaker = std::function<engine::Ptr<engine::Layer>(StorePreviusScreenIs, StoreTypeIs, WhenClosed)>;
void setItemShopMaker(ItemShopMaker maker);
void setStoreMaker(StoreMaker maker);
