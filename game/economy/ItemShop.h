#pragma once
// What the three item shops have in common: each of the shop's operations
// answered from the item's own row of the item table. ShopUndo, ShopReset
// and ShopHammer are this for their item.

#include "economy/Shop.h"
#include "player/ItemTable.h"

template <ShopItem Item> class ItemShop : public Shop {
  public:
    int getStock() override { return heldOf(row()); }
    int getCost() override { return priceOf(row()); }
    std::string getDetail() override { return row().detail; }
    std::string getImagesIconItem() override { return row().icon; }
    std::string getImageIconCost() override { return currencyIcon(row()); }
    void BuyItem() override { buyOne(row()); }
    // Where closing leads is the opener's: back to the level, or a fresh preparation popup.
    void CloseShop() override { leave(); }

  protected:
    ItemShop() = default;
    static const ItemTableRow& row() { return itemRow(Item); }
};
