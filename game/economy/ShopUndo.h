#pragma once
// The undo shop, opened from the preparation popup. An undo takes back one cell of the path;
// it costs coins. Closing the shop brings up a fresh preparation popup.

#include "economy/Shop.h"

class ShopUndo : public Shop {
  public:
    static engine::Ptr<ShopUndo> create();

    int getStock() override;
    int getCost() override;
    std::string getDetail() override;
    std::string getImagesIconItem() override { return "images/item_undo.png"; }
    std::string getImageIconCost() override { return "images/coin.png"; }
    void BuyItem() override;
    void CloseShop() override { leave(); }

  protected:
    ShopUndo() = default;
};
