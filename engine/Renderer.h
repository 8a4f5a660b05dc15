#pragma once
// Draws textured and coloured triangles in window coordinates (y up) through
// an SDL renderer: the window's, or a software one over an offscreen surface.
// Where the frame's pixels can be reached, the pictures copied pixel for
// pixel are put down by the renderer itself (PixelCanvas), the rest by SDL.

#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/PixelCanvas.h"
#include "engine/PixelScaledCopies.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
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
    // Draws with another of SDL's renderers from the next frame on (a window
    // moved its frame to other pixels). The copies textures keep in the one
    // before are given back; the view owns both, and keeps the one before
    // alive while anything may still hold a texture of it.
    void drawWith(SDL_Renderer* renderer);
    Size viewSize() const { return viewSize_; }

    // Clears the view. The clear waits for the first picture that does not
    // cover whole rows with opaque pixels (a background), and then fills only
    // the rows that such pictures left uncovered.
    void clear(Color4B color);
    // Carries out a clear still waiting: before drawing with SDL directly, and
    // at the end of a frame.
    void flush();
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

    // Where the frame's pixels are, when the renderer may write them itself:
    // asked at every clear, as a window's pixels move when it is resized
    // (null: all drawing goes through SDL). The view that gives it owns the pixels.
    void drawOwnPixelsInto(std::function<SDL_Surface*()> frame) { ownFrame_ = std::move(frame); }
    // Every picture through SDL even where the frame's pixels can be reached:
    // the renderer's own pixels are checked against SDL's.
    void setOwnPixels(bool on) { ownPixels_ = on; }
    // Whether pictures go into the frame's pixels by the renderer's own hand now.
    bool drawsOwnPixels() const;
    // Those pixels, as the last clear found them, while it does; else null.
    // Whoever writes them directly flushes SDL's drawing first (SDL_RenderFlush).
    SDL_Surface* ownPixels() const { return drawsOwnPixels() ? canvas_.target() : nullptr; }

  private:
    void applyClip();
    // What SDL was asked to draw is in the frame's pixels before the renderer writes them.
    void settleSdlDrawing();
    // Carries out a waiting clear before a picture on the target, unless an
    // opaque one covers whole rows (no row is filled twice).
    void settleClearBefore(const SDL_FRect& target, bool opaque);
    // Whether any of an upright window rectangle (y down) can be seen: a
    // picture scrolled away is not drawn, and gets no scaled copy.
    bool isOnScreen(const SDL_FRect& target) const;
    // Whether an opaque picture on the target covers whole rows of what can be
    // seen, which it then notes as needing no clear.
    bool coversWholeRows(const SDL_FRect& target);
    // Copies a rectangle of a texture onto an upright rectangle of the window.
    void copyUpright(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& target, Color4B color,
                     int flip, int blendMode);
    // The same copy, pixel for pixel, into the frame's pixels; false when the
    // canvas cannot draw it (SDL then does).
    bool copyOwnPixels(const SDL_Surface& pixels, const SDL_Rect& source, const SDL_FRect& target,
                       Color4B color, int flip, int blendMode);
    // A particle's picture put into the frame's pixels from its copy kept at
    // the target's size (made the first time), the pixels copyOwnPixels
    // would put there; false when no copy is kept for it (copyOwnPixels then does).
    bool copyParticleOwnPixels(Texture& texture, const SDL_Rect& source, const SDL_FRect& target,
                               Color4B color, BlendMode blend);
    // Turned pictures (six corners each, from drawTexturedQuads) filled into
    // the frame's pixels as SDL would fill their triangles; how many corners
    // were drawn, the rest left to SDL.
    std::size_t drawTurnedOwnPixels(Texture& texture, const std::vector<Vertex>& quads, BlendMode blend);
    // The clip as SDL applies it, in window pixels (y down).
    SDL_Rect clipInPixels() const;

    SDL_Renderer* renderer_;
    Size viewSize_;
    std::vector<Rect> clips_;
    std::size_t drawCalls_ = 0;
    bool reference_ = false;
    std::optional<Color4B> pendingClear_;
    std::vector<std::pair<int, int>> coveredRows_; // [top, bottom) in window pixels, y down
    std::function<SDL_Surface*()> ownFrame_;
    bool ownPixels_ = true;
    PixelCanvas canvas_;               // its target comes from ownFrame_ at each clear
    PixelScaledCopies particleCopies_; // the particles' pictures at the sizes they are drawn at
};

} // namespace engine
