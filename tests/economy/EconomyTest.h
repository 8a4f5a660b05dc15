#pragma once
// The shops and the store on a fresh engine, the real ones this time: the
// screens around them are those of the game, and the outside services are
// recorded.

#include "ScreensTest.h"
#include "economy/Shop.h"

class EconomyTest : public ScreensTest {
  protected:
    void SetUp() override;

    // The player's purse, written straight into the record.
    void givePurse(int coins, int diamonds);
    // The running scene's "shop", when it is a shop.
    Shop* shop() const;
    // A shop for `level` over a scene that holds `under` as "gaming" (or
    // nothing); closing it runs `whenClosed`.
    Shop& openShop(ShopItem item, int level, const engine::Ptr<engine::Node>& under = nullptr,
                   WhenClosed whenClosed = {});
    // The analytics events sent so far, as "category/action/label/value".
    std::vector<std::string> events();
};
