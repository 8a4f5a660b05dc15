#pragma once
// An image button. It does not listen to touches itself: its screen hit-tests
// each touch, tells it when it is pressed or released (which plays the press
// or release sound), acts when a finger lifts over a pressed button, and calls
// Update every frame so that the look follows the state.

#include "engine/Sprite.h"

#include <vector>

class ButtonX : public engine::Sprite {
  public:
    // Sizes are target sizes in points, 0 meaning not given: both given scale
    // each axis; one given scales uniformly to it.
    static engine::Ptr<ButtonX> createWithSpriteFrame(const engine::Ptr<engine::SpriteFrame>& frame,
                                                      float width, float height);
    // With a normal and a pressed look.
    static engine::Ptr<ButtonX> createWithSpriteFrame(const engine::Ptr<engine::SpriteFrame>& normal,
                                                      const engine::Ptr<engine::SpriteFrame>& pressed,
                                                      float width, float height);

    bool initWithSpriteFrame(const engine::Ptr<engine::SpriteFrame>& frame) override;
    bool initWithTexture(const engine::Ptr<engine::Texture>& texture) override;

    // Pressed and not disabled.
    virtual bool isTouching() const;
    // Changes the pressed state; plays the press or release sound once per change.
    virtual void setTouch(bool pressed, bool playSound);
    virtual bool isDisable() const { return disabled_; }
    // A disabled button is tinted grey and never reports a touch.
    virtual void setDisable(bool disabled);
    // Shows the look of the current state.
    virtual void Update(float dt);

    bool touchingFlag() const { return touching_; }

  protected:
    ButtonX() = default;
    // Scales the button to the target size from a source size in pixels.
    void applyScalingRule(engine::Size source, float width, float height);

    std::vector<engine::Ptr<engine::SpriteFrame>> looks_; // empty, or normal then pressed
    bool touching_ = false;
    bool disabled_ = false;
};
