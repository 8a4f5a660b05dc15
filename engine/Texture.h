#pragma once
// An image in memory. It keeps its pixels (RGBA) and makes the renderer's copy
// on first draw, so the same texture draws in a window or offscreen.

#include "engine/Geometry.h"
#include "engine/Ref.h"

#include <string>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

class Texture : public RefCounted {
  public:
    // Takes ownership of the surface, which is converted to RGBA when needed.
    static Ptr<Texture> createFromSurface(SDL_Surface* surface, std::string name);
    ~Texture() override;

    int width() const { return width_; }
    int height() const { return height_; }
    Size getContentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    // The asset name the texture was loaded from ("" for generated ones).
    const std::string& name() const { return name_; }

    SDL_Surface* surface() const { return surface_; }
    // The renderer's copy of the pixels, made on first use.
    SDL_Texture* textureFor(SDL_Renderer* renderer);
    // New pixels (a label whose text changed); takes ownership.
    void replaceSurface(SDL_Surface* surface);
    // Destroys every copy the renderer made. A view calls it just before it
    // destroys its renderer, whose copies would otherwise dangle in textures
    // that outlive it (a cache, a label kept by the game).
    static void releaseCopiesMadeBy(SDL_Renderer* renderer);

  private:
    Texture();
    void releaseGpuCopy();

    SDL_Surface* surface_ = nullptr;
    SDL_Texture* gpu_ = nullptr;
    SDL_Renderer* gpuOwner_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::string name_;
};

// A rectangle of a texture, in pixels from its top-left corner.
class SpriteFrame : public RefCounted {
  public:
    static Ptr<SpriteFrame> create(const Ptr<Texture>& texture, Rect rect);
    // The whole texture.
    static Ptr<SpriteFrame> create(const Ptr<Texture>& texture);

    const Ptr<Texture>& getTexture() const { return texture_; }
    Rect getRect() const { return rect_; }
    Size getOriginalSize() const { return rect_.size; }

  private:
    SpriteFrame(const Ptr<Texture>& texture, Rect rect) : texture_(texture), rect_(rect) {}
    Ptr<Texture> texture_;
    Rect rect_;
};

} // namespace engine
