/*
 * Builds the hammer shop, yielding null when its init fails.
 */
#include "economy/ShopHammer.h"

engine::Ptr<ShopHammer> ShopHammer::create() {
    engine::Ptr<ShopHammer> shop(new ShopHammer());
    return shop->init() ? shop : nullptr;
}
