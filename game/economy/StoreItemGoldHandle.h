#pragma once
// A gold offer: coins for diamonds, or for watching a video.

#include "economy/StoreItemHandle.h"

class StoreItemGoldHandle : public StoreItemHandle {
  public:
    using StoreItemHandle::StoreItemHandle;

    void Buy() override;
    // A heap of coins from 10000 on, else one coin.
    std::string getItemReceive() override;
    std::string getItemCost() override { return "images/diamond.png"; }
};
