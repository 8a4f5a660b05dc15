#pragma once
// The reset shop, opened from the preparation popup. A reset takes the path back to the start cell;
// it costs coins. Closing the shop brings up a fresh preparation popup.

#include "economy/Shop.h"

class ShopReset : public Shop {
  public:
    static engine::Ptr<ShopReset> create();

    int getStock() override;
    int getCost() override;
    std::string getDetail() override;
    std::string getImagesIconItem() override { return "images/item_restart.png"; }
    std::string getImageIconCost() override { return "images/coin.png"; }
    void BuyItem() override;
    void CloseShop() override { leave(); }

  protected:
    ShopReset() = default;
};
