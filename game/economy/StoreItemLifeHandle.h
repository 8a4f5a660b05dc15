#pragma once
// A life offer: lives for diamonds, or for watching a video.

#include "economy/StoreItemHandle.h"

class StoreItemLifeHandle : public StoreItemHandle {
  public:
    using StoreItemHandle::StoreItemHandle;

    void Buy() override;
    std::string getItemReceive() override { return "images/heart.png"; }
    std::string getItemCost() override { return "images/diamond.png"; }
};
