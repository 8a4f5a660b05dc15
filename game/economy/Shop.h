#pragma once
// The item shop: a popup that sells one unit of one item at a time, for coins
// (undo, reset) or diamonds (hammer). This base class lays the popup out and
// follows the finger; each item's class gives its numbers, texts, pictures,
// what buying does and where closing leads. A player short of the currency
// gets the matching store on top, and the shop waits, paused, beneath it.
// Where closing leads is the opener's to say.

#include "economy/EconomyScreens.h"
#include "economy/StoreOpeningGrace.h"
#include "engine/EventListener.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "player/ItemTable.h"
#include "widgets/ButtonX.h"
#include "widgets/PopupFrame.h"

#include <string>

class Shop : public engine::Layer {
  public:
    // Stores the level the shop was opened for and builds the popup.
    void LayerInit(int level);
    // What the opener has closing the shop do, once the shop has gone.
    void setWhenClosed(WhenClosed then) { whenClosed = std::move(then); }
    void Update(float dt);

    // How many of the item the player holds.
    virtual int getStock() { return 0; }
    // The item's price, in the item's currency.
    virtual int getCost() { return 0; }
    virtual std::string getDetail() { return {}; }
    virtual std::string getImagesIconItem() { return {}; }
    virtual std::string getImageIconCost() { return {}; }
    // Buys one unit (the buy button was released over itself).
    virtual void BuyItem() {}
    // Leaves the shop (the close button was released over itself).
    virtual void CloseShop() {}

    int getLevel() const { return level; }
    // The price read once when the popup was built; every purchase charges it.
    int getItemCost() const { return itemCost; }
    ButtonX* getCloseButton() const { return closeButton; }
    ButtonX* getBuyButton() const { return buyButton; }
    engine::Label* getStockLabel() const { return stockLabel; }
    engine::Label* getCostLabel() const { return costLabel; }
    engine::Sprite* getPlusMarker() const { return plusMarker; }
    engine::Label* getDetailLabel() const { return detailLabel; }

  protected:
    Shop() = default;
    bool init() override;

    // The steps every item's purchase takes, with that item's row.
    void buyOne(const ItemTableRow& item);
    // Every item's way out: the shop goes, then its opener's part runs.
    void leave();

    int level = 0;
    int itemCost = 0;

  private:
    void addItemParts(const PopupFrame& frame);
    void addBuyParts(const PopupFrame& frame);
    bool onTouchBegan(engine::Touch& touch);
    void onTouchMoved(engine::Touch& touch);
    void onTouchEnded(engine::Touch& touch);

    StoreOpeningGrace openingGrace; // a double tap's second tap does not buy
    WhenClosed whenClosed;          // from the opener

    // The parts below are children of the shop, which owns them.
    ButtonX* closeButton = nullptr;
    ButtonX* buyButton = nullptr;
    engine::Label* costLabel = nullptr;
    engine::Sprite* itemIcon = nullptr;
    engine::Sprite* costIcon = nullptr;
    engine::Sprite* plusMarker = nullptr;
    engine::Label* stockLabel = nullptr;
    engine::Label* detailLabel = nullptr;
};
