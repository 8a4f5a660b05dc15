/*
 * Builds the reset shop, yielding null when its init fails.
 */
#include "economy/ShopReset.h"

engine::Ptr<ShopReset> ShopReset::create() {
    engine::Ptr<ShopReset> shop(new ShopReset());
    return shop->init() ? shop : nullptr;
}
