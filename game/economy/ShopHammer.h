#pragma once
// The hammer shop, opened during a level when the player has no hammer left.
// A hammer costs diamonds; closing the shop goes back to the level.

#include "economy/ItemShop.h"

class ShopHammer : public ItemShop<ShopItem::Hammer> {
  public:
    static engine::Ptr<ShopHammer> create();

  protected:
    ShopHammer() = default;
};
