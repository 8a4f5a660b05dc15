/*
 * Runs a level button whose stars and label stand beside it in the scene tree. The constructor
 * makes them, setStar picks the star frames, contentInit places everything from the button's
 * position and box, and putContent adds it to a node. Nothing here makes them follow the button,
 * so contentInit has to run again after the button moves or changes size.
 */
#include "widgets/ButtonWithStar.h"

#include "engine/Director.h"
#include "util/FileHelpers.h"

using namespace engine;

ButtonWithStar::ButtonWithStar() {
    starFrames_ = {getGlobalSpriteFrame("images/star_base.png"), getGlobalSpriteFrame("images/star.png")};
    for (auto& star : starSprites_) {
        star = Sprite::create();
    }
    label_ = Label::createWithTTF("", "fonts/SFUVAGRoundedRegular.TTF", director().getWinSize().height / 10);
    label_->setTextColor({255, 255, 222, 255});
}

Ptr<ButtonWithStar> ButtonWithStar::createWithSpriteFrame(const Ptr<SpriteFrame>& frame, float width,
                                                          float height) {
    Ptr<ButtonWithStar> button(new ButtonWithStar());
    button->initWithSpriteFrame(frame);
    button->applyScalingRule(frame ? frame->getOriginalSize() : Size{}, width, height);
    return button;
}

void ButtonWithStar::setStar(int n) {
    // The limit is applied at the time of the call: with maxStar_ 3, 5 becomes 3 and -1 becomes 0.
    // A later setMaxStar does not change star_.
    star_ = n >= maxStar_ ? maxStar_ : (n < 1 ? 0 : n);
    for (int i = 0; i < 3; ++i) {
        const auto& frame = starFrames_[i < star_ ? 1 : 0];
        if (frame) {
            starSprites_[static_cast<std::size_t>(i)]->setSpriteFrame(frame);
        }
    }
}

void ButtonWithStar::contentInit() {
    Vec2 p = getPosition();
    Rect box = getBoundingBox();
    for (int i = 0; i < 3; ++i) {
        auto& star = starSprites_[static_cast<std::size_t>(i)];
        float current = star->getBoundingBox().size.width;
        // A star without an image has no width to divide by. Otherwise it ends at 30% of the
        // button's width whatever its present scale: for a button 200 wide, a star 50 wide at
        // scale 1 gets 1.2 and is 60 wide, and a second call leaves it so.
        if (current > 0) {
            star->setScale(star->getScaleX() * 0.3f * box.size.width / current);
        }
        star->setPosition(p.x + static_cast<float>(i - 1) * box.size.width / 3, p.y - box.size.height / 3);
    }
    if (label_) {
        label_->setPosition(p.x, p.y + box.size.height / 6);
    }
}

void ButtonWithStar::putContent(Node* node) {
    if (!node) {
        return;
    }
    int z = getLocalZOrder() + 2;
    for (auto& star : starSprites_) {
        // The parent check lets putContent be called again for the same node without adding
        // anything twice.
        if (star->getParent() != node) {
            node->addChild(star, z);
        }
    }
    if (label_ && label_->getParent() != node) {
        node->addChild(label_, z);
    }
}

void ButtonWithStar::clearStar() {
    Node* parent = getParent();
    if (!parent) {
        return;
    }
    for (auto& star : starSprites_) {
        parent->removeChild(star.get(), true);
    }
    if (label_) {
        parent->removeChild(label_, true);
    }
}

void ButtonWithStar::setLabel(Label* label) {
    // Only the pointer changes: the new label appears after contentInit and putContent, and the
    // old one is not taken off its node.
    label_ = label;
}

std::string ButtonWithStar::getLabel() const {
    return label_ ? label_->getString() : std::string{};
}

void ButtonWithStar::Update(float) {
    bool dim = touching_ || disabled_;
    if (looks_.size() == 2) {
        setSpriteFrame(dim ? looks_[1] : looks_[0]);
        return;
    }
    // Nothing else sets the opacity of a level button or its stars: a map of
    // a hundred levels need not look at every star every frame.
    if (shownDim_ == dim) {
        return;
    }
    // shownDim_ starts empty, which equals neither true nor false, so the first call gets here and
    // sets the opacity.
    shownDim_ = dim;
    std::uint8_t opacity = dim ? 127 : 255;
    for (auto& star : starSprites_) {
        star->setOpacity(opacity);
    }
    setOpacity(opacity);
}
