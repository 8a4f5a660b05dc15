#pragma once
// A node that shows a rectangle of a texture, tinted by its colour and faded
// by its opacity. Anchored at its centre.

#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

#include <string>

namespace engine {

class Sprite : public Node {
  public:
    // An empty sprite (shows nothing until it gets a frame).
    static Ptr<Sprite> create();
    // The whole image of an asset; null when the image cannot be loaded.
    static Ptr<Sprite> create(const std::string& imageName);
    static Ptr<Sprite> createWithSpriteFrame(const Ptr<SpriteFrame>& frame);
    static Ptr<Sprite> createWithTexture(const Ptr<Texture>& texture);
    static Ptr<Sprite> createWithTexture(const Ptr<Texture>& texture, Rect rect);

    virtual bool init();
    virtual bool initWithSpriteFrame(const Ptr<SpriteFrame>& frame);
    virtual bool initWithTexture(const Ptr<Texture>& texture);
    virtual bool initWithTexture(const Ptr<Texture>& texture, Rect rect);

    void setSpriteFrame(const Ptr<SpriteFrame>& frame);
    // The frame the sprite shows now (made from its texture and rectangle).
    Ptr<SpriteFrame> getSpriteFrame() const;
    const Ptr<Texture>& getTexture() const { return texture_; }
    void setTexture(const Ptr<Texture>& texture);
    // Shows another rectangle of the same texture; the content size follows.
    void setTextureRect(Rect rect);
    Rect getTextureRect() const { return rect_; }

    void setFlippedX(bool flipped) { setShown(flipX_, flipped); }
    void setFlippedY(bool flipped) { setShown(flipY_, flipped); }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }
    void setBlendMode(BlendMode blend) { setShown(blend_, blend); }

    // Final: what a sprite shows follows from where its picture lands alone
    // (see pixelPlacement), which a drawing of another kind would not keep.
    void draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity) final;
    // The picture fills the content rectangle and nothing else.
    bool drawsWithinItsBox() const final { return true; }
    std::string imageName() const override;

  protected:
    Sprite();
    std::optional<PixelPlacement> pixelPlacement() const override;

  private:
    Ptr<Texture> texture_;
    Rect rect_;
    bool flipX_ = false;
    bool flipY_ = false;
    BlendMode blend_ = BlendMode::Alpha;
};

} // namespace engine
