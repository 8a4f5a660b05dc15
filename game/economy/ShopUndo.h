#pragma once
// The undo shop, opened from the preparation popup. An undo takes back one cell of the path;
// it costs coins. Closing the shop brings up a fresh preparation popup.

#include "economy/ItemShop.h"

class ShopUndo : public ItemShop<ShopItem::Undo> {
  public:
    static engine::Ptr<ShopUndo> create();

  protected:
    ShopUndo() = default;
};
