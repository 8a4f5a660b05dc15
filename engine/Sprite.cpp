/*
 * Shows one rectangle of a texture, with the node's content size taken from that rectangle. The
 * factories construct a bare sprite and pass it through an init method, returning null if that
 * fails. Frames and textures both end in the same two fields, the texture and its rectangle, which
 * draw hands to the renderer along with tint, flips and blend mode.
 */
#include "engine/Sprite.h"

#include "engine/TextureCache.h"

namespace engine {

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

Ptr<Sprite> Sprite::create() {
    Ptr<Sprite> sprite(new Sprite());
    return sprite->init() ? sprite : nullptr;
}

Ptr<Sprite> Sprite::create(const std::string& imageName) {
    return createWithTexture(textures().addImage(imageName));
}

Ptr<Sprite> Sprite::createWithSpriteFrame(const Ptr<SpriteFrame>& frame) {
    Ptr<Sprite> sprite(new Sprite());
    return sprite->initWithSpriteFrame(frame) ? sprite : nullptr;
}

Ptr<Sprite> Sprite::createWithTexture(const Ptr<Texture>& texture) {
    Ptr<Sprite> sprite(new Sprite());
    return sprite->initWithTexture(texture) ? sprite : nullptr;
}

Ptr<Sprite> Sprite::createWithTexture(const Ptr<Texture>& texture, Rect rect) {
    Ptr<Sprite> sprite(new Sprite());
    return sprite->initWithTexture(texture, rect) ? sprite : nullptr;
}

bool Sprite::init() {
    return true;
}

bool Sprite::initWithSpriteFrame(const Ptr<SpriteFrame>& frame) {
    if (!frame) {
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithTexture(const Ptr<Texture>& texture) {
    if (!texture) {
        return false;
    }
    // A 64 by 32 texture gives the rectangle (0, 0, 64, 32). The call is virtual, so a subclass
    // that overrides the two-argument form is reached from here too.
    return initWithTexture(
        texture, Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())));
}

bool Sprite::initWithTexture(const Ptr<Texture>& texture, Rect rect) {
    if (!texture) {
        return false;
    }
    setShown(texture_, texture);
    setTextureRect(rect);
    return true;
}

void Sprite::setSpriteFrame(const Ptr<SpriteFrame>& frame) {
    // A null frame leaves the present picture in place and reports nothing, which is why
    // initWithSpriteFrame tests for null itself.
    if (!frame) {
        return;
    }
    setShown(texture_, frame->getTexture());
    setTextureRect(frame->getRect());
}

Ptr<SpriteFrame> Sprite::getSpriteFrame() const {
    return SpriteFrame::create(texture_, rect_);
}

void Sprite::setTexture(const Ptr<Texture>& texture) {
    // The rectangle and content size stay as they were, so a texture with another layout needs
    // setTextureRect as well. A null texture makes draw show nothing.
    setShown(texture_, texture);
}

void Sprite::setTextureRect(Rect rect) {
    setShown(rect_, rect);
    setContentSize(rect.size);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity) {
    if (!texture_) {
        return;
    }
    // The node's colour supplies red, green and blue; alpha is the opacity passed in by the
    // caller.
    Color3B tint = getColor();
    renderer.drawContent(world, getContentSize(), *texture_, rect_, {tint.r, tint.g, tint.b, opacity}, flipX_,
                         flipY_, blend_);
}

std::optional<PixelPlacement> Sprite::pixelPlacement() const {
    // Children move with their parent, each by its own rounding.
    if (!getChildren().empty()) {
        return std::nullopt;
    }
    // Unturned all the way up, the picture is upright however the renderer
    // works its transform out; a turned one is drawn at its exact corners.
    for (const Node* node = this; node; node = node->getParent()) {
        // The walk starts at the sprite itself, and a single turned ancestor is enough to give no
        // placement.
        if (node->getRotation() != 0) {
            return std::nullopt;
        }
    }
    return pixelPlacementOf(nodeToWorldTransform(), getContentSize());
}

std::string Sprite::imageName() const {
    // Without a texture the name is empty, which the scene dump writes as null.
    return texture_ ? texture_->name() : std::string{};
}

} // namespace engine
