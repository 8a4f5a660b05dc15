/*
 * Builds the undo shop, yielding null when its init fails.
 */
#include "economy/ShopUndo.h"

engine::Ptr<ShopUndo> ShopUndo::create() {
    engine::Ptr<ShopUndo> shop(new ShopUndo());
    return shop->init() ? shop : nullptr;
}
