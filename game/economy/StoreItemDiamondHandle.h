#pragma once
// A diamond offer: a pack of diamonds bought with real money through the
// purchase service, by its product name, or diamonds for watching a video.

#include "economy/StoreItemHandle.h"

#include <utility>

class StoreItemDiamondHandle : public StoreItemHandle {
  public:
    StoreItemDiamondHandle(int received, int cost, std::string product)
        : StoreItemHandle(received, cost), productName(std::move(product)) {}

    void Buy() override;
    // A heap of diamonds from 10000 on, else one diamond.
    std::string getItemReceive() override;
    std::string getItemCost() override { return "images/money.png"; }
    const std::string& getProductName() const { return productName; }

  private:
    std::string productName; // empty for the video offer
};
