#pragma once
// A row of the store for a life, gold or diamond offer: a framed strip with
// what the player receives on the left and the price with its buy button on
// the right. The row is never in the scene itself: its parts go into the
// store's list (putContent), and placing the row places them all.

#include "economy/StoreItemHandle.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "widgets/ButtonX.h"

#include <memory>

class StoreItem : public engine::Sprite {
  public:
    // A row for `offer` (which the row then owns), `width` wide, placed at (0, 0).
    static engine::Ptr<StoreItem> createItem(std::unique_ptr<StoreItemHandle> offer, float width);

    // Places the row's centre at (x, y) in its container, and every part with it.
    virtual void setPosition(float x, float y);
    virtual void setPosition(engine::Vec2 at) { setPosition(at.x, at.y); }
    // Adds the parts to `container`, the frame at z and the rest above it.
    virtual void putContent(engine::Node& container, int z);
    // The frame's bounding box.
    virtual engine::Rect getBoundingBox() const;
    virtual void Update(float dt);

    bool isTouching() const { return rowButton && rowButton->isTouching(); }
    void setTouch(bool pressed, bool sound);
    engine::Size getButtonSize() const;
    engine::Vec2 getButtonPosition() const;
    void Buy();

    StoreItemHandle* getOffer() const { return offer.get(); }
    ButtonX* getButton() const { return rowButton.get(); }
    engine::Label* getPriceLabel() const { return priceLabel.get(); }
    engine::Label* getReceiveLabel() const { return receiveLabel.get(); }
    engine::Sprite* getReceiveIcon() const { return receiveIcon.get(); }
    engine::Sprite* getCostIcon() const { return costIcon.get(); }

  protected:
    StoreItem(std::unique_ptr<StoreItemHandle> offer, float width);
    // The buy button: a video button for a video offer, else a plain one with a pressed look.
    void makeBuyButton(bool forVideo);

    // The parts are shared with the container they are put into.
    engine::Ptr<engine::Sprite> receiveIcon;
    engine::Ptr<engine::Sprite> costIcon;
    engine::Ptr<engine::Sprite> frame;
    engine::Ptr<engine::Label> receiveLabel;
    engine::Ptr<engine::Label> priceLabel;
    engine::Ptr<ButtonX> rowButton;
    std::unique_ptr<StoreItemHandle> offer;
    float rowWidth;

  private:
    void makeParts();
};

// How wide a row's amount or price may be drawn: between its icon and its
// button, or on its button left of the currency. A longer one is drawn smaller.
float rowLabelRoom(float rowWidth);
// The price of a real-money offer as shown: one cent under the whole amount ("%.2f").
std::string moneyPriceText(int price);
