#pragma once
// A level button of the world map: a button with three stars under it and a
// label above its middle. The stars and the label are not children of the
// button; putContent adds them to the node the map chooses, next to it.

#include "engine/Label.h"
#include "widgets/ButtonX.h"

#include <array>
#include <optional>

class ButtonWithStar : public ButtonX {
  public:
    static engine::Ptr<ButtonWithStar> createWithSpriteFrame(const engine::Ptr<engine::SpriteFrame>& frame,
                                                             float width, float height);

    // Scales and places the stars under the button and the label above its middle.
    virtual void contentInit();
    // Takes the stars and the label off the button's parent.
    virtual void clearStar();
    // Adds the stars and the label to `node`, two z-orders above the button.
    virtual void putContent(engine::Node* node);
    virtual void setLabel(engine::Label* label);
    virtual std::string getLabel() const;
    // Shows n earned stars (limited to 0..maxStar), then empty ones.
    virtual void setStar(int n);
    virtual void setMaxStar(int n) { maxStar_ = n; }
    virtual int getStar() const { return star_; }
    virtual int getMaxStar() const { return maxStar_; }
    void Update(float dt) override;

    const std::array<engine::Ptr<engine::Sprite>, 3>& starSprites() const { return starSprites_; }
    engine::Label* label() const { return label_; }

  protected:
    ButtonWithStar();

  private:
    std::array<engine::Ptr<engine::Sprite>, 3> starSprites_;
    std::array<engine::Ptr<engine::SpriteFrame>, 2> starFrames_; // not earned, earned
    int star_ = 0;
    int maxStar_ = 3;
    std::optional<bool> shownDim_; // the look Update last gave the button and its stars
    // Held by the button too, so that a label handed over before putContent
    // cannot vanish under it.
    engine::Ptr<engine::Label> label_;
};
