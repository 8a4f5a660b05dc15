/*
 * Writes pictures, triangles and plain fills straight into the 32-bit pixels of a target surface.
 * Each drawing call first cuts its area down to the target (and the clip, where it takes one), so
 * the row loops after that need no bounds checks. Source pixels are read in place or gathered into
 * a scratch row, then handed to the row functions of PixelRows. A target has to be set before
 * drawing; a call that answers false has not touched it, so the caller can still draw the picture
 * another way. The scratch buffers are shared by calls on the same canvas, so two threads cannot
 * draw through one canvas at once.
 */
#include "engine/PixelCanvas.h"

#include "engine/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

namespace engine {

namespace {

// The pitch counts bytes and may include padding after the last pixel, so the step to a row is
// made on a byte pointer before the cast to pixels.
std::uint32_t* rowOf(SDL_Surface& surface, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(surface.pixels) +
                                            static_cast<std::ptrdiff_t>(y) * surface.pitch);
}

const std::uint32_t* rowOf(const SDL_Surface& surface, int y) {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(surface.pixels) +
                                                  static_cast<std::ptrdiff_t>(y) * surface.pitch);
}

// Which of `sourceSize` pixels each pixel of `targetSize` shows, as SDL's
// nearest-pixel scaling picks it: the one under its centre, in 16.16 steps.
// The step is divided out once; each pixel then only adds it.
class NearestSourcePixels {
  public:
    // The target size must not be zero, as it divides here. Three source pixels shown on two give
    // a step of 98304 (1.5): the first samples at 0.75, column 0, and the second at 2.25, column
    // 2. Rounding the step down keeps the last sample inside the source.
    NearestSourcePixels(int sourceSize, int targetSize)
        : step_((static_cast<std::uint64_t>(sourceSize) << 16) / static_cast<std::uint64_t>(targetSize)) {}
    int at(int i) const {
        return static_cast<int>((step_ / 2 + static_cast<std::uint64_t>(i) * step_) >> 16);
    }
    // The pixels shown by `count` target pixels from `first`, each plus `offset`.
    void fill(int first, int count, int offset, int* columns) const {
        // Starts where pixel `first` of the whole picture would be, so a clipped picture shows the
        // same columns as an unclipped one.
        std::uint64_t position = step_ / 2 + static_cast<std::uint64_t>(first) * step_;
        for (int i = 0; i < count; ++i, position += step_) {
            columns[i] = offset + static_cast<int>(position >> 16);
        }
    }

  private:
    std::uint64_t step_;
};

// Empty rectangles pass; callers that cannot use them test the size themselves.
bool contains(const SDL_Surface& surface, const SDL_Rect& rect) {
    return rect.x >= 0 && rect.y >= 0 && rect.w >= 0 && rect.h >= 0 && rect.x + rect.w <= surface.w &&
           rect.y + rect.h <= surface.h;
}

void putRow(const std::uint32_t* pixels, std::uint32_t* onto, int count, PixelTint tint, PixelBlend blend,
            BlendSums sums) {
    // The choice of sums matters to alpha blending alone; the other two modes ignore it.
    switch (blend) {
    case PixelBlend::Replace:
        replaceRow(pixels, onto, count, tint);
        break;
    case PixelBlend::Alpha:
        blendRow(pixels, onto, count, tint, sums);
        break;
    case PixelBlend::Additive:
        addRow(pixels, onto, count, tint);
        break;
    }
}

// Rows of a small picture at once, the source's and the target's rows each
// their stride of pixels apart.
void putRows(const std::uint32_t* pixels, std::ptrdiff_t pixelsStride, std::uint32_t* onto,
             std::ptrdiff_t ontoStride, int count, int rows, PixelTint tint, PixelBlend blend,
             BlendSums sums) {
    switch (blend) {
    case PixelBlend::Replace:
        for (int row = 0; row < rows; ++row, pixels += pixelsStride, onto += ontoStride) {
            replaceRow(pixels, onto, count, tint);
        }
        break;
    case PixelBlend::Alpha:
        blendRows(pixels, pixelsStride, onto, ontoStride, count, rows, tint, sums);
        break;
    case PixelBlend::Additive:
        addRows(pixels, pixelsStride, onto, ontoStride, count, rows, tint);
        break;
    }
}

} // namespace

// The pitch must be a multiple of four because copyScaled() steps from row to row in whole pixels.
bool PixelCanvas::canDrawInto(const SDL_Surface* surface) {
    if (!surface || !surface->pixels || SDL_MUSTLOCK(surface) || surface->pitch % 4 != 0) {
        return false;
    }
    // The window's pixels under X keep no alpha: the byte SDL leaves free holds
    // whatever the blend gives, which nothing shows.
    const Uint32 format = surface->format->format;
    return format == Texture::pixelFormat() || format == SDL_PIXELFORMAT_RGB888;
}

void PixelCanvas::setTarget(SDL_Surface* target) {
    // An unsuitable surface counts as no target, so later copies answer false and fills do
    // nothing.
    target_ = canDrawInto(target) ? target : nullptr;
}

bool PixelCanvas::copy(const SDL_Surface& source, const SDL_Rect& from, const SDL_Rect& onto,
                       const SDL_Rect* clip, PixelTint tint, bool mirrorX, bool mirrorY, PixelBlend blend) {
    const bool scaled = onto.w != from.w || onto.h != from.h;
    // SDL scales a mirrored picture in a pass of its own before it turns it.
    if (!target_ || !contains(source, from) || source.format->format != Texture::pixelFormat() ||
        SDL_MUSTLOCK(&source) || (scaled && (mirrorX || mirrorY))) {
        return false;
    }
    if (from.w <= 0 || from.h <= 0) {
        return true; // nothing to show
    }
    SDL_Rect seen;
    // Has to come before the scaling steps are worked out: an empty `onto` meets nothing and
    // leaves here, where it would otherwise divide by zero.
    if (!seenPart(onto, clip, seen)) {
        return true;
    }
    const BlendSums sums = scaled ? scaledSums(onto) : BlendSums::Plain;
    // Pixels cut off on the left; source columns are counted from the picture's own edge, not from
    // the visible part.
    const int left = seen.x - onto.x, count = seen.w;
    row_.resize(static_cast<std::size_t>(count));
    const NearestSourcePixels sourceColumns(from.w, onto.w), sourceRows(from.h, onto.h);
    if (scaled) {
        columns_.resize(static_cast<std::size_t>(count));
        sourceColumns.fill(left, count, from.x, columns_.data());
    }
    // A mirrored row starts as far from the picture's right edge as an upright one from its left.
    const int firstColumn = from.x + (mirrorX ? from.w - left - count : left);
    // No source row is negative, so the first row is always sampled. An enlarged picture shows one
    // source row several times, and row_ is then reused as it stands.
    int sampledRow = -1;
    for (int row = seen.y; row < seen.y + seen.h; ++row) {
        const int down = row - onto.y;
        const std::uint32_t* pixels = nullptr;
        if (scaled) {
            const int sourceRow = from.y + sourceRows.at(down);
            if (sourceRow != sampledRow) {
                const std::uint32_t* line = rowOf(source, sourceRow);
                std::transform(columns_.begin(), columns_.end(), row_.begin(),
                               [line](int x) { return line[x]; });
                sampledRow = sourceRow;
            }
            pixels = row_.data();
        } else {
            pixels = rowOf(source, from.y + (mirrorY ? from.h - 1 - down : down)) + firstColumn;
            if (mirrorX) {
                // With a width of 10, 2 pixels cut off on the left and 5 visible, the read starts
                // at column 3 and takes 3 to 7; reversed, the first visible pixel shows column 7,
                // which is 10 - 1 - 2.
                std::reverse_copy(pixels, pixels + count, row_.begin());
                pixels = row_.data();
            }
        }
        putRow(pixels, rowOf(*target_, row) + seen.x, count, tint, blend, sums);
    }
    return true;
}

bool PixelCanvas::seenPart(const SDL_Rect& onto, const SDL_Rect* clip, SDL_Rect& seen) const {
    // Reads the target's size, so callers check that there is a target first.
    const SDL_Rect bounds{0, 0, target_->w, target_->h};
    return SDL_IntersectRect(&onto, &bounds, &seen) && (!clip || SDL_IntersectRect(&seen, clip, &seen));
}

// Judged by the whole rectangle, not its visible part, so a clip does not change the sums. On a
// target 100 wide, a picture 10 wide at x = 90 gets exact sums, one 11 wide plain ones.
BlendSums PixelCanvas::scaledSums(const SDL_Rect& onto) const {
    // SDL scales a picture inside the frame as it blends, with exact sums; one
    // reaching past the frame it scales first and then copies plainly.
    return onto.x >= 0 && onto.y >= 0 && onto.x + onto.w <= target_->w && onto.y + onto.h <= target_->h
               ? BlendSums::Exact
               : BlendSums::Plain;
}

bool PixelCanvas::scale(const SDL_Surface& source, const SDL_Rect& from, int width, int height,
                        std::uint32_t* pixels) {
    // A zero size would divide by zero below, and a negative width would become a huge vector
    // size.
    if (!contains(source, from) || source.format->format != Texture::pixelFormat() || SDL_MUSTLOCK(&source) ||
        from.w <= 0 || from.h <= 0 || width <= 0 || height <= 0) {
        return false;
    }
    // The columns as copy() picks them, and each row from the one under its centre.
    std::vector<int> columns(static_cast<std::size_t>(width));
    NearestSourcePixels(from.w, width).fill(0, width, from.x, columns.data());
    const NearestSourcePixels sourceRows(from.h, height);
    for (int row = 0; row < height; ++row, pixels += width) {
        const std::uint32_t* line = rowOf(source, from.y + sourceRows.at(row));
        std::transform(columns.begin(), columns.end(), pixels, [line](int x) { return line[x]; });
    }
    return true;
}

void PixelCanvas::copyScaled(const std::uint32_t* pixels, const SDL_Rect& onto, const SDL_Rect* clip,
                             PixelTint tint, PixelBlend blend) {
    SDL_Rect seen;
    if (!target_ || !seenPart(onto, clip, seen)) {
        return;
    }
    // The scaled pixels lie in rows of onto.w. With onto.x at -3 and the view starting at 0, three
    // pixels of each row are skipped.
    const std::uint32_t* first =
        pixels + static_cast<std::ptrdiff_t>(seen.y - onto.y) * onto.w + (seen.x - onto.x);
    putRows(first, onto.w, rowOf(*target_, seen.y) + seen.x, target_->pitch / 4, seen.w, seen.h, tint, blend,
            scaledSums(onto));
}

bool PixelCanvas::drawTrianglePair(const SDL_Surface& source, const TriangleCorner (&first)[3],
                                   const TriangleCorner (&second)[3], const SDL_Rect* clip, PixelTint tint,
                                   PixelBlend blend) {
    if (!target_ || blend == PixelBlend::Replace || source.format->format != Texture::pixelFormat() ||
        SDL_MUSTLOCK(&source) || source.w <= 0 || source.h <= 0) {
        return false;
    }
    PixelTriangle pair[2];
    // Both are set up before anything is drawn, so a failure of the second cannot leave half a
    // picture behind.
    if (!pair[0].setUp(source, first) || !pair[1].setUp(source, second)) {
        return false;
    }
    // The pixels around the two that can be seen.
    SDL_Rect seen{0, 0, target_->w, target_->h};
    if (clip && !SDL_IntersectRect(&seen, clip, &seen)) {
        return true;
    }
    // The box starts inside out, and each triangle that is not flat widens it. If both are flat or
    // out of sight it stays empty and the call ends below.
    int left = seen.x + seen.w, top = seen.y + seen.h, right = seen.x, bottom = seen.y;
    for (const PixelTriangle& triangle : pair) {
        if (!triangle.isFlat()) {
            left = std::min(left, std::max(seen.x, triangle.left()));
            top = std::min(top, std::max(seen.y, triangle.top()));
            right = std::max(right, std::min(seen.x + seen.w, triangle.right()));
            bottom = std::max(bottom, std::min(seen.y + seen.h, triangle.bottom()));
        }
    }
    if (left >= right || top >= bottom) {
        return true;
    }
    for (PixelTriangle& triangle : pair) {
        // Both start at the same corner of the box, so their runs count columns from `left` and
        // can be compared with each other.
        triangle.startAt(left, top);
    }
    const int width = right - left;
    row_.resize(static_cast<std::size_t>(width));
    for (int row = top; row < bottom; ++row) {
        PixelTriangle::Run runs[2];
        for (int i = 0; i < 2; ++i) {
            if (!pair[i].isFlat()) {
                runs[i] = pair[i].run(width);
            }
        }
        std::uint32_t* onto = rowOf(*target_, row) + left;
        // Runs that meet go down as one row; the pixels of the two never overlap.
        const bool meet = runs[0].count > 0 && runs[1].count > 0 &&
                          (runs[0].first + runs[0].count == runs[1].first ||
                           runs[1].first + runs[1].count == runs[0].first);
        if (meet) {
            // Runs of 3 pixels at 5 and 4 pixels at 8 meet: they are sampled to places 0 and 3 of
            // row_ and put down as 7 pixels from 5.
            const int from = std::min(runs[0].first, runs[1].first);
            for (int i = 0; i < 2; ++i) {
                pair[i].sample(runs[i], row_.data() + (runs[i].first - from));
            }
            putRow(row_.data(), onto + from, runs[0].count + runs[1].count, tint, blend, BlendSums::Exact);
        } else {
            // With a gap between them, or just one run in this row, each run is put down alone, so
            // the pixels between stay untouched.
            for (int i = 0; i < 2; ++i) {
                if (runs[i].count > 0) {
                    pair[i].sample(runs[i], row_.data());
                    putRow(row_.data(), onto + runs[i].first, runs[i].count, tint, blend, BlendSums::Exact);
                }
            }
        }
        for (PixelTriangle& triangle : pair) {
            // Steps once per row even for a triangle with no run here, keeping both on the row
            // being drawn.
            triangle.nextRow();
        }
    }
    return true;
}

void PixelCanvas::fill(const SDL_Rect& area, Color4B color) {
    // The bounds are built before the test for a target, hence the zeros when there is none.
    SDL_Rect bounds{0, 0, target_ ? target_->w : 0, target_ ? target_->h : 0};
    SDL_Rect seen;
    if (!target_ || !SDL_IntersectRect(&area, &bounds, &seen)) {
        return;
    }
    // The colour is converted once and overwrites what was there, without blending, whatever its
    // alpha.
    const std::uint32_t pixel = SDL_MapRGBA(target_->format, color.r, color.g, color.b, color.a);
    for (int row = seen.y; row < seen.y + seen.h; ++row) {
        std::fill_n(rowOf(*target_, row) + seen.x, seen.w, pixel);
    }
}

} // namespace engine
