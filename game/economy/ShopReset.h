#pragma once
// The reset shop, opened from the preparation popup. A reset takes the path back to the start cell;
// it costs coins. Closing the shop brings up a fresh preparation popup.

#include "economy/ItemShop.h"

class ShopReset : public ItemShop<ShopItem::Reset> {
  public:
    static engine::Ptr<ShopReset> create();

  protected:
    ShopReset() = default;
};
