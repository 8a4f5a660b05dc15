/*
 * A sprite that acts as a button. The caller reports presses through setTouch and blocks the
 * button with setDisable; Update then turns that state into a look, by swapping two frames when
 * both were given and by fading otherwise.
 */
#include "widgets/ButtonX.h"

#include "engine/Audio.h"

using namespace engine;

Ptr<ButtonX> ButtonX::createWithSpriteFrame(const Ptr<SpriteFrame>& frame, float width, float height) {
    Ptr<ButtonX> button(new ButtonX());
    button->initWithSpriteFrame(frame);
    button->applyScalingRule(frame ? frame->getOriginalSize() : Size{}, width, height);
    return button;
}

Ptr<ButtonX> ButtonX::createWithSpriteFrame(const Ptr<SpriteFrame>& normal, const Ptr<SpriteFrame>& pressed,
                                            float width, float height) {
    Ptr<ButtonX> button(new ButtonX());
    button->initWithSpriteFrame(normal);
    // Only a complete pair is stored. If either image is missing looks_ stays empty and Update
    // fades the button instead.
    if (normal && pressed) {
        button->looks_ = {normal, pressed};
    }
    button->applyScalingRule(normal ? normal->getOriginalSize() : Size{}, width, height);
    return button;
}

// A button whose image is missing is still made (it shows nothing), so that
// a lost image never takes a screen down; the texture cache has said which.
bool ButtonX::initWithSpriteFrame(const Ptr<SpriteFrame>& frame) {
    Sprite::initWithSpriteFrame(frame);
    return true;
}

bool ButtonX::initWithTexture(const Ptr<Texture>& texture) {
    Sprite::initWithTexture(texture);
    return true;
}

void ButtonX::applyScalingRule(Size source, float width, float height) {
    // A missing image has no size; returning here avoids a division by zero.
    if (source.width <= 0 || source.height <= 0) {
        return;
    }
    // A size of zero or less counts as not given. A 200 by 100 image with width 100 alone is
    // scaled by 0.5 and keeps its shape; with height 100 as well it gets 0.5 by 1.
    if (width > 0 && height > 0) {
        setScale(width / source.width, height / source.height);
    } else if (width > 0) {
        setScale(width / source.width);
    } else if (height > 0) {
        setScale(height / source.height);
    }
}

bool ButtonX::isTouching() const {
    // setDisable leaves touching_ alone, so a button disabled in mid-press reports no touch, and
    // reports it again if enabled before the release.
    return touching_ && !disabled_;
}

void ButtonX::setTouch(bool pressed, bool playSound) {
    // Repeating the same state does nothing, so calls on every frame of a press play the sound
    // once.
    if (pressed == touching_) {
        return;
    }
    touching_ = pressed;
    if (playSound) {
        audio().playEffect(pressed ? "Audio/button_pressed.wav" : "Audio/button_release.wav", false, 1.0f,
                           0.0f, 1.0f);
    }
}

void ButtonX::setDisable(bool disabled) {
    disabled_ = disabled;
    setColor(disabled ? Color3B{100, 100, 100} : Color3B::white());
}

void ButtonX::Update(float) {
    if (disabled_) {
        // Grey from setDisable marks the disabled state, so a fade left by a press is undone here.
        setOpacity(255);
        return;
    }
    if (looks_.size() == 2) {
        setSpriteFrame(touching_ ? looks_[1] : looks_[0]);
    } else {
        setOpacity(touching_ ? 127 : 255);
    }
}
