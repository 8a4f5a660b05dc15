#pragma once
// Draws textured and coloured triangles in window coordinates (y up) through
// an SDL renderer: the window's, or a software one over an offscreen surface.

#include "engine/Color.h"
#include "engine/Geometry.h"

#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;

namespace engine {

class Texture;

enum class BlendMode { Alpha, Additive };

struct Vertex {
    Vec2 position; // window coordinates, y up
    Color4B color;
    Vec2 uv; // 0..1 across the texture
};

// One picture of a batch: its corners (bottom-left, bottom-right, top-left,
// top-right) and its tint.
struct TintedQuad {
    Vec2 corners[4];
    Color4B color;
};

class Renderer {
  public:
    Renderer(SDL_Renderer* renderer, Size viewSize);
    // Takes back the copies textures keep in the SDL renderer, which the
    // owner destroys right after.
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SDL_Renderer* sdl() const { return renderer_; }
    Size viewSize() const { return viewSize_; }

    void clear(Color4B color);
    // A rectangle of a texture (pixels from its top-left) drawn onto the four
    // corners bottom-left, bottom-right, top-left, top-right.
    void drawTexturedQuad(Texture& texture, Rect textureRect, const Vec2 (&corners)[4], Color4B color,
                          bool flipX = false, bool flipY = false, BlendMode blend = BlendMode::Alpha);
    // Many pictures from one rectangle of a texture whose sizes change every
    // frame (particles): drawn scaled as they are, keeping no scaled copies.
    void drawTexturedQuads(Texture& texture, Rect textureRect, const std::vector<TintedQuad>& quads,
                           BlendMode blend);
    void drawSolidQuad(const Vec2 (&corners)[4], Color4B color);
    // A node's content rectangle (0, 0)-(size) through its world transform,
    // showing a rectangle of the texture: how sprites and labels draw.
    void drawContent(const AffineTransform& world, Size size, Texture& texture, Rect textureRect,
                     Color4B color, bool flipX = false, bool flipY = false,
                     BlendMode blend = BlendMode::Alpha);
    // Triangles, three vertices each; a null texture draws plain colour.
    void drawTriangles(Texture* texture, const std::vector<Vertex>& vertices,
                       BlendMode blend = BlendMode::Alpha);

    // Limits drawing to a window rectangle until the matching pop.
    void pushClip(Rect windowRect);
    void popClip();

    std::size_t drawCalls() const { return drawCalls_; }

    // Drawing as it was before the fast paths: every picture scaled from its
    // own pixels and blended. The fast drawing is checked against it.
    void setReferenceDrawing(bool on) { reference_ = on; }

    // While on, draw calls draw nothing and only add up what they would draw,
    // so a frame can be compared with the one before without drawing it.
    void setMeasuringOnly(bool on);
    // What the draw calls since measuring was last turned on would have drawn.
    std::uint64_t frameSignature() const { return signature_; }

  private:
    void applyClip();
    // Whether any of an upright window rectangle (y down) can be seen: a
    // picture scrolled away is not drawn, and gets no scaled copy.
    bool isOnScreen(const SDL_FRect& target) const;
    // Copies a rectangle of a texture onto an upright rectangle of the window.
    void copyUpright(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& target, Color4B color,
                     int flip, int blendMode);
    void sign(const void* bytes, std::size_t size);
    template <class T> void sign(const T& value) { sign(&value, sizeof value); }
    void signTexture(const Texture* texture);

    SDL_Renderer* renderer_;
    Size viewSize_;
    std::vector<Rect> clips_;
    std::size_t drawCalls_ = 0;
    bool reference_ = false;
    bool measuringOnly_ = false;
    std::uint64_t signature_ = 0;
};

} // namespace engine
