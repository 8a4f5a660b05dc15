#pragma once
// One offer of the store: what the player receives (lives, coins or
// diamonds) and what it costs (diamonds, real money, or watching a video when
// the price is 0), the pictures of both, and what buying it does. Each kind
// of goods is a class of its own; the store's rows show them and call Buy.

#include "economy/EconomyScreens.h"

#include <array>
#include <string>

class StoreItemHandle {
  public:
    StoreItemHandle(int received, int cost) : amountReceived(received), price(cost) {}
    virtual ~StoreItemHandle() = default;
    StoreItemHandle(const StoreItemHandle&) = delete;
    StoreItemHandle& operator=(const StoreItemHandle&) = delete;

    virtual void Buy() {}
    // The image of what is received, and of what it costs.
    virtual std::string getItemReceive() { return {}; }
    virtual std::string getItemCost() { return {}; }
    virtual int getCost() { return price; }
    virtual int getReceive() { return amountReceived; }

  protected:
    // The first step of every purchase: the analytics event of the offer.
    static void sendStoreEvent(const std::string& category, const std::string& action);
    // The analytics action of a life or gold offer: "Video" for the video
    // offer, else `kind` and the number of the first pack (1 to 3) whose price
    // in `packPriceLines` equals this one, else the empty text.
    std::string packAction(const std::string& kind, const std::array<int, 3>& packPriceLines) const;
    // A video offer: remembers what the video pays and asks for it.
    static void requestVideo(int rewardKind);
    // Too few diamonds: the diamond store opens over the store named
    // `storeName`, which stops taking touches until it closes.
    static void openDiamondStoreOver(const std::string& storeName, StorePreviusScreenIs previous);

    int amountReceived; // lives, coins or diamonds, by the kind of offer
    int price;          // 0: paid by watching a video
};
