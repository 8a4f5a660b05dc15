/*
 * Turns image names into sprites and buttons scaled to a layout's measures, and places labels. The
 * image and button makers ask getGlobalSpriteFrame for the picture and, when none comes back,
 * those that were given a size set it as the node's content size. The new node has no parent yet;
 * adding it to one is left to the caller.
 */
#include "widgets/ScreenImages.h"

#include "util/FileHelpers.h"

using namespace engine;

namespace {
// A height of 0 means not given: (80, 0) becomes 80 x 80, while (80, 50) stays as it is.
Size squareIfUnknown(float width, float height) {
    return {width, height > 0 ? height : width};
}
} // namespace

Ptr<Sprite> makeImage(const std::string& name) {
    auto sprite = Sprite::createWithSpriteFrame(getGlobalSpriteFrame(name));
    return sprite ? sprite : Sprite::create();
}

Ptr<Sprite> makeImageOfWidth(const std::string& name, float width) {
    auto sprite = Sprite::createWithSpriteFrame(getGlobalSpriteFrame(name));
    if (!sprite) {
        sprite = Sprite::create();
        sprite->setContentSize(squareIfUnknown(width, 0));
        return sprite;
    }
    float source = sprite->getContentSize().width;
    // An image without width keeps its scale, which avoids dividing by zero. One 320 wide asked
    // for at 80 gets scale 0.25 on both axes.
    if (source > 0) {
        sprite->setScale(width / source);
    }
    return sprite;
}

Ptr<Sprite> makeImageOfSize(const std::string& name, Size size) {
    auto sprite = Sprite::createWithSpriteFrame(getGlobalSpriteFrame(name));
    if (!sprite) {
        sprite = Sprite::create();
        sprite->setContentSize(size);
        return sprite;
    }
    Size source = sprite->getContentSize();
    if (source.width > 0 && source.height > 0) {
        sprite->setScale(size.width / source.width, size.height / source.height);
    }
    return sprite;
}

// A button without its image shows nothing but keeps the size it would have
// had, so that it can still be pressed.
Ptr<ButtonX> makeButton(const std::string& name, float width, float height) {
    auto frame = getGlobalSpriteFrame(name);
    auto button = ButtonX::createWithSpriteFrame(frame, width, height);
    // The button is used here without a null check, so this relies on
    // ButtonX::createWithSpriteFrame returning a button for a null frame too.
    if (!frame) {
        button->setContentSize(squareIfUnknown(width, height));
    }
    return button;
}

Ptr<ButtonX> makeButton(const std::string& normal, const std::string& pressed, float width, float height) {
    auto frame = getGlobalSpriteFrame(normal);
    auto button = ButtonX::createWithSpriteFrame(frame, getGlobalSpriteFrame(pressed), width, height);
    // Only the normal image decides the fallback size; a missing pressed image is simply passed on
    // as null.
    if (!frame) {
        button->setContentSize(squareIfUnknown(width, height));
    }
    return button;
}

Ptr<ButtonWithStar> makeLevelButton(const std::string& name, float width) {
    auto frame = getGlobalSpriteFrame(name);
    auto button = ButtonWithStar::createWithSpriteFrame(frame, width, 0);
    if (!frame) {
        button->setContentSize(squareIfUnknown(width, 0));
    }
    return button;
}

Ptr<Label> makeLabel(const std::string& text, const std::string& font, float size, Color4B color) {
    auto label = Label::createWithTTF(text, font, size);
    label->setTextColor(color);
    return label;
}

void centreInkOn(Label& sign, Vec2 point) {
    sign.setPosition(point);
    Rect ink = sign.getInkBox();
    if (ink.size.width <= 0) {
        return;
    }
    // Moving a label shifts its ink by the same amount, so one correction is enough: for the point
    // (600, 920) and ink drawn at (604, 911), the label goes to (596, 929). Text, scale and
    // rotation have to be final before this call.
    Vec2 drawnAt = sign.nodeToParentTransform().apply({ink.midX(), ink.midY()});
    sign.setPosition(point + (point - drawnAt));
}

void showImage(Sprite& sprite, const std::string& name) {
    // A missing image leaves the old one showing.
    if (auto frame = getGlobalSpriteFrame(name)) {
        sprite.setSpriteFrame(frame);
    }
}
