#pragma once
// The hammer shop, opened during a level when the player has no hammer left.
// A hammer costs diamonds; closing the shop goes back to the level.

#include "economy/Shop.h"

class ShopHammer : public Shop {
  public:
    static engine::Ptr<ShopHammer> create();

    int getStock() override;
    int getCost() override;
    std::string getDetail() override;
    std::string getImagesIconItem() override { return "images/item_hammer.png"; }
    std::string getImageIconCost() override { return "images/diamond.png"; }
    void BuyItem() override;
    void CloseShop() override;

  protected:
    ShopHammer() = default;
};
