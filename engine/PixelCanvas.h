#pragma once
// Pictures copied pixel for pixel into a frame whose pixels the game can
// reach (an offscreen frame, or a window drawn by the processor), with the
// arithmetic of SDL's blend modes but several pixels at a time: the copies
// that make up nearly all of a frame, done without SDL's blitters.

#include "engine/Color.h"
#include "engine/PixelRows.h"
#include "engine/PixelTriangle.h"

#include <cstdint>
#include <vector>

struct SDL_Surface;
struct SDL_Rect;

namespace engine {

enum class PixelBlend { Replace, Alpha, Additive };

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
    // The rectangle `from` of the source scaled by the nearest pixel to
    // width x height, into `pixels` (width x height of them, row after row):
    // the very pixels copy() shows of that rectangle at that size. False,
    // writing nothing, for a source or a size copy() would not scale.
    static bool scale(const SDL_Surface& source, const SDL_Rect& from, int width, int height,
                      std::uint32_t* pixels);
    // Pixels that scale() made at the size of `onto` put down as copy() puts
    // down the rectangle they were scaled from (upright): the same pixels,
    // by the same sums, within the clip (when there is one) and the target.
    void copyScaled(const std::uint32_t* pixels, const SDL_Rect& onto, const SDL_Rect* clip, PixelTint tint,
                    PixelBlend blend);
    // Fills two triangles with the source's pixels as SDL's software renderer
    // fills them (see PixelTriangle), one row of both at a time where they
    // meet (the two halves of a turned picture): tinted and blended with
    // exact sums, only within the clip (when there is one) and the target.
    // False, drawing nothing, for what is left to SDL: a source the canvas
    // cannot read, a triangle PixelTriangle cannot set up, an opaque copy.
    bool drawTrianglePair(const SDL_Surface& source, const TriangleCorner (&first)[3],
                          const TriangleCorner (&second)[3], const SDL_Rect* clip, PixelTint tint,
                          PixelBlend blend);
    // Sets every pixel of a rectangle (clipped to the target) to one colour.
    void fill(const SDL_Rect& area, Color4B color);

  private:
    // The part of `onto` that can be seen, within the clip and the target; false when none.
    bool seenPart(const SDL_Rect& onto, const SDL_Rect* clip, SDL_Rect& seen) const;
    // How a picture scaled onto `onto` is blended, as SDL blends it.
    BlendSums scaledSums(const SDL_Rect& onto) const;

    SDL_Surface* target_ = nullptr;  // not owned, see setTarget
    std::vector<std::uint32_t> row_; // a source row read right to left, or sampled for a scaled copy
    std::vector<int> columns_;       // the source column of each pixel of a scaled row
};

} // namespace engine
