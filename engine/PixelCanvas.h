#pragma once
// Pictures copied pixel for pixel into a frame whose pixels the game can
// reach (an offscreen frame, or a window drawn by the processor), with the
// arithmetic of SDL's blend modes but several pixels at a time: the copies
// that make up nearly all of a frame, done without SDL's blitters.

#include "engine/Color.h"
#include "engine/PixelRows.h"

#include <cstdint>
#include <vector>

struct SDL_Surface;
struct SDL_Rect;

namespace engine {

enum class PixelBlend { Replace, Alpha, Additive };

// A corner of a textured triangle: where it lands on the target, in pixels
// (y down), and the point of the source it shows, 0..1 across the source.
struct TriangleCorner {
    float x = 0, y = 0;
    float u = 0, v = 0;
};

class PixelCanvas {
  public:
    // Whether a surface is one the canvas can draw into (or copy from):
    // 32-bit pixels in the texture format (the alpha byte ignored in the
    // window's own format), reachable without locking.
    static bool canDrawInto(const SDL_Surface* surface);

    // The surface drawn into from now on, or none. The canvas does not own
    // it: whoever owns it sets another one (or none) before it goes away.
    void setTarget(SDL_Surface* target);
    SDL_Surface* target() const { return target_; }

    // Copies the rectangle `from` of the source onto the rectangle `onto`
    // of the target, scaled to it by the nearest pixel when the sizes
    // differ, each pixel tinted, mirrored as asked, and only where it falls
    // inside the clip (when there is one) and the target. False, drawing
    // nothing, for what is left to SDL: a source rectangle outside the
    // source, a source the canvas cannot read, a picture both scaled and mirrored.
    bool copy(const SDL_Surface& source, const SDL_Rect& from, const SDL_Rect& onto, const SDL_Rect* clip,
              PixelTint tint, bool mirrorX, bool mirrorY, PixelBlend blend);
    // Fills a triangle with the source's pixels as SDL's software renderer
    // does: its corners on whole pixels, the pixels whose centres lie inside
    // it (an edge shared by two triangles goes to one of them), each showing
    // the source pixel its place points at, tinted and blended with exact
    // sums, only within the clip (when there is one) and the target. False,
    // drawing nothing, for what is left to SDL: a source the canvas cannot
    // read, corners far outside the frame, an opaque copy.
    bool drawTriangle(const SDL_Surface& source, const TriangleCorner (&corners)[3], const SDL_Rect* clip,
                      PixelTint tint, PixelBlend blend);
    // Sets every pixel of a rectangle (clipped to the target) to one colour.
    void fill(const SDL_Rect& area, Color4B color);

  private:
    SDL_Surface* target_ = nullptr;  // not owned, see setTarget
    std::vector<std::uint32_t> row_; // a source row read right to left, or sampled for a scaled copy
    std::vector<int> columns_;       // the source column of each pixel of a scaled row
};

} // namespace engine
