#pragma once
// The taller row of a combo offer: lives, diamonds and coins on three lines
// at the left, the money price and the buy button at the right.

#include "economy/StoreItem.h"
#include "economy/StoreItemComboHandle.h"

class StoreItemCombo : public StoreItem {
  public:
    // A row for `offer` (which the row then owns), `width` wide, placed at (0, 0).
    static engine::Ptr<StoreItemCombo> createItem(std::unique_ptr<StoreItemComboHandle> offer, float width);

    void setPosition(float x, float y) override;
    void setPosition(engine::Vec2 at) override { setPosition(at.x, at.y); }
    void putContent(engine::Node& container, int z) override;
    engine::Rect getBoundingBox() const override;

    engine::Label* getLivesLabel() const { return livesLabel.get(); }
    engine::Label* getCoinsLabel() const { return coinsLabel.get(); }
    engine::Label* getDiamondsLabel() const { return diamondsLabel.get(); }
    engine::Label* getComboPriceLabel() const { return comboPriceLabel.get(); }
    engine::Sprite* getLivesIcon() const { return livesIcon.get(); }

  protected:
    StoreItemCombo(std::unique_ptr<StoreItemComboHandle> offer, float width);

  private:
    void makeParts(const StoreItemComboHandle& combo);

    engine::Ptr<engine::Sprite> coinsIcon;
    engine::Ptr<engine::Sprite> livesIcon;
    engine::Ptr<engine::Sprite> diamondsIcon;
    engine::Ptr<engine::Sprite> moneyIcon;
    engine::Ptr<engine::Sprite> comboFrame;
    engine::Ptr<engine::Label> coinsLabel;
    engine::Ptr<engine::Label> livesLabel;
    engine::Ptr<engine::Label> diamondsLabel;
    engine::Ptr<engine::Label> comboPriceLabel;
};
