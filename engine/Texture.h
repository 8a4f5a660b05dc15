#pragma once
// An image in memory. It keeps its pixels and makes the renderer's copy on
// first draw, so the same texture draws in a window or offscreen. A picture
// drawn again and again at one size other than its own also keeps a copy
// scaled to that size, so that drawing it is a plain copy of pixels.

#include "engine/Geometry.h"
#include "engine/Ref.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

class Texture : public RefCounted {
  public:
    // The pixel format every texture and frame is kept in: the one SDL's
    // software blitters have their fast paths for.
    static std::uint32_t pixelFormat();

    // Takes ownership of the surface, which is converted to the texture format when needed.
    static Ptr<Texture> createFromSurface(SDL_Surface* surface, std::string name);
    ~Texture() override;

    int width() const { return width_; }
    int height() const { return height_; }
    Size getContentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    // The asset name the texture was loaded from ("" for generated ones).
    const std::string& name() const { return name_; }
    // True when every pixel is fully opaque (a photo, a JPEG): such a picture
    // at full opacity is copied without blending, which looks the same.
    bool isOpaque() const { return opaque_; }

    SDL_Surface* surface() const { return surface_; }
    // The renderer's copy of the pixels, made on first use.
    SDL_Texture* textureFor(SDL_Renderer* renderer);
    // The renderer's copy of a rectangle of the pixels scaled to width x
    // height; null while that size has been asked for only once (an animated
    // size changes every frame and is not worth a copy).
    SDL_Texture* scaledTextureFor(SDL_Renderer* renderer, Rect source, int width, int height);
    // The same scaled copy kept as pixels, for drawing that copies pixels
    // itself; null on the first time too. Owned by the texture, and valid
    // until the next scaled copy it is asked for.
    SDL_Surface* scaledPixelsFor(Rect source, int width, int height);
    // How many scaled copies the texture keeps now.
    std::size_t scaledCopyCount() const { return countCopies(true); }

    // The sizes a frame first draws a picture at get their copies when the
    // picture is drawn there again, often much later: a still screen is not
    // drawn at all until something on it changes (a popup opens over the
    // map), and that frame then pays for every copy at once. A frame with
    // nothing to draw makes them ahead instead, the same copies.
    // A frame is being drawn: the sizes seen by the one before are forgotten.
    static void beginFrame();
    // Makes the copies of the sizes the last frame drew without one, for its
    // renderer, until the time is spent (the rest wait for the next call).
    static void makeCopiesSeenLastFrame(SDL_Renderer* renderer, std::chrono::microseconds budget);
    // Drops every copy made for a renderer that is about to go away (its
    // textures die with it), wherever a texture outlives its renderer.
    static void releaseCopiesFor(SDL_Renderer* renderer);

  private:
    Texture() = default;
    void takeSurface(SDL_Surface* surface);
    void releaseGpuCopies();

    // Both null: asked for once, not made yet. Each owned.
    struct ScaledCopy {
        int x, y, sourceWidth, sourceHeight, width, height;
        SDL_Texture* gpu = nullptr;
        SDL_Surface* pixels = nullptr;
        std::uint64_t lastUse = 0;
        bool sameAs(const ScaledCopy& other) const;
        bool isMade() const { return gpu || pixels; }
        void release();
    };

    // The copy of a size asked for before, or null the first time (now remembered).
    ScaledCopy* scaledCopyAsked(Rect source, int width, int height);
    // The pixels of a rectangle scaled to the copy's size; null when out of memory.
    SDL_Surface* scaledPixels(const ScaledCopy& copy) const;
    // Keeps at most kScaledCopies made copies, giving back the oldest but `kept`.
    void dropOldCopies(const ScaledCopy* kept);
    // Made copies (true) or sizes only seen (false).
    std::size_t countCopies(bool made) const;
    std::vector<ScaledCopy>::iterator oldestCopy(bool made, const ScaledCopy* keep);

    SDL_Surface* surface_ = nullptr;
    SDL_Texture* gpu_ = nullptr;
    SDL_Renderer* gpuOwner_ = nullptr;
    std::vector<ScaledCopy> scaled_; // all for gpuOwner_
    std::uint64_t uses_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool opaque_ = false;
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
