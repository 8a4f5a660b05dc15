#pragma once
// A combo offer: lives, coins and diamonds together for real money. The
// store can show combos, but buying one does nothing yet.

#include "economy/StoreItemHandle.h"

#include <utility>

class StoreItemComboHandle : public StoreItemHandle {
  public:
    StoreItemComboHandle(int lives, int coins, int diamonds, int cost, std::string product)
        : StoreItemHandle(diamonds, cost), productName(std::move(product)), gold(coins), life(lives),
          diamond(diamonds), money(cost) {}

    int getGold() const { return gold; }
    int getLife() const { return life; }
    int getDiamond() const { return diamond; }
    int getMoney() const { return money; }
    const std::string& getProductName() const { return productName; }

  private:
    std::string productName;
    int gold;
    int life;
    int diamond;
    int money; // the price, in money
};
