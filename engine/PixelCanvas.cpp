#include "engine/PixelCanvas.h"

#include "engine/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

namespace {

std::uint32_t* rowOf(SDL_Surface& surface, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(surface.pixels) +
                                            static_cast<std::ptrdiff_t>(y) * surface.pitch);
}

const std::uint32_t* rowOf(const SDL_Surface& surface, int y) {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(surface.pixels) +
                                                  static_cast<std::ptrdiff_t>(y) * surface.pitch);
}

// Which of `sourceSize` pixels the pixel `i` of `targetSize` shows, as SDL's
// nearest-pixel scaling picks it: the one under its centre, in 16.16 steps.
int nearestSourcePixel(int sourceSize, int targetSize, int i) {
    const std::uint64_t step =
        (static_cast<std::uint64_t>(sourceSize) << 16) / static_cast<std::uint64_t>(targetSize);
    return static_cast<int>((step / 2 + static_cast<std::uint64_t>(i) * step) >> 16);
}

bool contains(const SDL_Surface& surface, const SDL_Rect& rect) {
    return rect.x >= 0 && rect.y >= 0 && rect.w >= 0 && rect.h >= 0 && rect.x + rect.w <= surface.w &&
           rect.y + rect.h <= surface.h;
}

void putRow(const std::uint32_t* pixels, std::uint32_t* onto, int count, PixelTint tint, PixelBlend blend,
            BlendSums sums) {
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

// SDL fills a triangle on a grid of half pixels: each corner on the corner
// of the pixel its position falls in (truncated), each pixel tried at its centre.
constexpr int kHalfPixelBits = 1;
// Corners further out than this are left to SDL, whose sums are 32-bit.
constexpr float kFarthestCorner = 4096;

struct GridPoint {
    int x, y;
};

// Twice the signed area of the triangle a, b, c on the grid.
int cross(GridPoint a, GridPoint b, int cx, int cy) {
    return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

// Whether the edge a to b is a top or a left one, whose pixels the triangle
// keeps (the other triangle on that edge does not).
bool isTopLeft(GridPoint a, GridPoint b, bool clockwise) {
    if (clockwise) {
        return (a.y == b.y && a.x < b.x) || b.y < a.y;
    }
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// A sum's whole part over the area and what is left, kept exact as the sum
// moves by a fixed step: the division SDL makes at every pixel, made once a row.
struct SourceStep {
    std::int64_t whole, rest; // the step = whole * area + rest, 0 <= rest < area
    SourceStep(std::int64_t step, int area) : whole(step / area), rest(step % area) {
        if (rest < 0) {
            --whole;
            rest += area;
        }
    }
};

struct SourcePoint {
    int whole;
    std::int64_t rest;
    // For a sum that is never negative (a weighted sum of source points).
    SourcePoint(std::int64_t sum, int area) : whole(static_cast<int>(sum / area)), rest(sum % area) {}
    void advance(const SourceStep& step, int area) {
        whole += static_cast<int>(step.whole);
        rest += step.rest;
        if (rest >= area) {
            rest -= area;
            ++whole;
        }
    }
};

} // namespace

bool PixelCanvas::canDrawInto(const SDL_Surface* surface) {
    if (!surface || !surface->pixels || SDL_MUSTLOCK(surface)) {
        return false;
    }
    // The window's pixels under X keep no alpha: the byte SDL leaves free holds
    // whatever the blend gives, which nothing shows.
    const Uint32 format = surface->format->format;
    return format == Texture::pixelFormat() || format == SDL_PIXELFORMAT_RGB888;
}

void PixelCanvas::setTarget(SDL_Surface* target) {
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
    // The part of the target the picture lands on that can be seen.
    SDL_Rect bounds{0, 0, target_->w, target_->h};
    SDL_Rect seen;
    if (!SDL_IntersectRect(&onto, &bounds, &seen) || (clip && !SDL_IntersectRect(&seen, clip, &seen))) {
        return true;
    }
    // SDL scales a picture inside the frame as it blends, with exact sums; one
    // reaching past the frame it scales first and then copies plainly.
    SDL_Rect inside;
    const BlendSums sums =
        scaled && SDL_IntersectRect(&onto, &bounds, &inside) && SDL_RectEquals(&inside, &onto)
            ? BlendSums::Exact
            : BlendSums::Plain;
    const int left = seen.x - onto.x, count = seen.w;
    row_.resize(static_cast<std::size_t>(count));
    if (scaled) {
        columns_.resize(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            columns_[static_cast<std::size_t>(i)] = from.x + nearestSourcePixel(from.w, onto.w, left + i);
        }
    }
    // A mirrored row starts as far from the picture's right edge as an upright one from its left.
    const int firstColumn = from.x + (mirrorX ? from.w - left - count : left);
    int sampledRow = -1;
    for (int row = seen.y; row < seen.y + seen.h; ++row) {
        const int down = row - onto.y;
        const std::uint32_t* pixels = nullptr;
        if (scaled) {
            const int sourceRow = from.y + nearestSourcePixel(from.h, onto.h, down);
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
                std::reverse_copy(pixels, pixels + count, row_.begin());
                pixels = row_.data();
            }
        }
        putRow(pixels, rowOf(*target_, row) + seen.x, count, tint, blend, sums);
    }
    return true;
}

bool PixelCanvas::drawTriangle(const SDL_Surface& source, const TriangleCorner (&corners)[3],
                               const SDL_Rect* clip, PixelTint tint, PixelBlend blend) {
    if (!target_ || blend == PixelBlend::Replace || source.format->format != Texture::pixelFormat() ||
        SDL_MUSTLOCK(&source) || source.w <= 0 || source.h <= 0) {
        return false;
    }
    GridPoint d[3], s[3];
    for (int i = 0; i < 3; ++i) {
        const TriangleCorner& c = corners[i];
        if (!(std::abs(c.x) < kFarthestCorner && std::abs(c.y) < kFarthestCorner && c.u >= 0 && c.u <= 1 &&
              c.v >= 0 && c.v <= 1)) {
            return false;
        }
        d[i] = {static_cast<int>(c.x) << kHalfPixelBits, static_cast<int>(c.y) << kHalfPixelBits};
        s[i] = {static_cast<int>(c.u * static_cast<float>(source.w)),
                static_cast<int>(c.v * static_cast<float>(source.h))};
    }
    int area = cross(d[0], d[1], d[2].x, d[2].y);
    if (area == 0) {
        return true; // a flat triangle shows nothing
    }
    // The source's corners interpolate up to its far edge, which they must not reach.
    const int sourceRight = std::max({s[0].x, s[1].x, s[2].x}),
              sourceLeft = std::min({s[0].x, s[1].x, s[2].x});
    const int sourceBottom = std::max({s[0].y, s[1].y, s[2].y}),
              sourceTop = std::min({s[0].y, s[1].y, s[2].y});
    for (GridPoint& corner : s) {
        corner.x -= sourceRight > sourceLeft && corner.x == sourceRight ? 1 : 0;
        corner.y -= sourceBottom > sourceTop && corner.y == sourceBottom ? 1 : 0;
        if (corner.x < 0 || corner.y < 0 || corner.x >= source.w || corner.y >= source.h) {
            return false;
        }
    }
    const bool clockwise = area > 0;
    area = std::abs(area);
    if (static_cast<std::int64_t>(std::max(s[2].x, s[2].y)) * area > std::numeric_limits<int>::max()) {
        return false;
    }
    // The pixels the triangle's bounds cover that can be seen.
    const int left = std::min({d[0].x, d[1].x, d[2].x}), right = std::max({d[0].x, d[1].x, d[2].x});
    const int top = std::min({d[0].y, d[1].y, d[2].y}), bottom = std::max({d[0].y, d[1].y, d[2].y});
    const SDL_Rect bounds{left >> kHalfPixelBits, top >> kHalfPixelBits, (right - left) >> kHalfPixelBits,
                          (bottom - top) >> kHalfPixelBits};
    const SDL_Rect frame{0, 0, target_->w, target_->h};
    SDL_Rect seen;
    if (!SDL_IntersectRect(&bounds, &frame, &seen) || (clip && !SDL_IntersectRect(&seen, clip, &seen))) {
        return true;
    }
    // Each corner's weight at the first pixel's centre, and its steps along a row and down.
    const int sign = clockwise ? 1 : -1;
    const int centreX = (seen.x << kHalfPixelBits) + (1 << kHalfPixelBits) / 2;
    const int centreY = (seen.y << kHalfPixelBits) + (1 << kHalfPixelBits) / 2;
    int rowWeights[3] = {sign * cross(d[1], d[2], centreX, centreY),
                         sign * cross(d[2], d[0], centreX, centreY),
                         sign * cross(d[0], d[1], centreX, centreY)};
    const int across[3] = {sign * ((d[1].y - d[2].y) << kHalfPixelBits),
                           sign * ((d[2].y - d[0].y) << kHalfPixelBits),
                           sign * ((d[0].y - d[1].y) << kHalfPixelBits)};
    const int down[3] = {sign * ((d[2].x - d[1].x) << kHalfPixelBits),
                         sign * ((d[0].x - d[2].x) << kHalfPixelBits),
                         sign * ((d[1].x - d[0].x) << kHalfPixelBits)};
    const int bias[3] = {isTopLeft(d[1], d[2], clockwise) ? 0 : -1, isTopLeft(d[2], d[0], clockwise) ? 0 : -1,
                         isTopLeft(d[0], d[1], clockwise) ? 0 : -1};
    const std::int64_t fromS0x = s[0].x - s[2].x, fromS1x = s[1].x - s[2].x;
    const std::int64_t fromS0y = s[0].y - s[2].y, fromS1y = s[1].y - s[2].y;
    const std::int64_t baseX = static_cast<std::int64_t>(s[2].x) * area;
    const std::int64_t baseY = static_cast<std::int64_t>(s[2].y) * area;
    // The source point of a pixel is its weighted sum over the area, rounded
    // down; along a row the sum grows by the same step each pixel.
    const SourceStep stepX(across[0] * fromS0x + across[1] * fromS1x, area);
    const SourceStep stepY(across[0] * fromS0y + across[1] * fromS1y, area);
    row_.resize(static_cast<std::size_t>(seen.w));
    for (int row = seen.y; row < seen.y + seen.h; ++row) {
        int w0 = rowWeights[0], w1 = rowWeights[1], w2 = rowWeights[2];
        // The pixels inside are one run, the triangle being convex.
        int first = 0;
        while (first < seen.w && !(w0 + bias[0] >= 0 && w1 + bias[1] >= 0 && w2 + bias[2] >= 0)) {
            ++first;
            w0 += across[0];
            w1 += across[1];
            w2 += across[2];
        }
        SourcePoint x(w0 * fromS0x + w1 * fromS1x + baseX, area),
            y(w0 * fromS0y + w1 * fromS1y + baseY, area);
        int count = 0;
        while (first + count < seen.w && w0 + bias[0] >= 0 && w1 + bias[1] >= 0 && w2 + bias[2] >= 0) {
            row_[static_cast<std::size_t>(count++)] = rowOf(source, y.whole)[x.whole];
            x.advance(stepX, area);
            y.advance(stepY, area);
            w0 += across[0];
            w1 += across[1];
            w2 += across[2];
        }
        if (count > 0) {
            putRow(row_.data(), rowOf(*target_, row) + seen.x + first, count, tint, blend, BlendSums::Exact);
        }
        for (int i = 0; i < 3; ++i) {
            rowWeights[i] += down[i];
        }
    }
    return true;
}

void PixelCanvas::fill(const SDL_Rect& area, Color4B color) {
    SDL_Rect bounds{0, 0, target_ ? target_->w : 0, target_ ? target_->h : 0};
    SDL_Rect seen;
    if (!target_ || !SDL_IntersectRect(&area, &bounds, &seen)) {
        return;
    }
    const std::uint32_t pixel = SDL_MapRGBA(target_->format, color.r, color.g, color.b, color.a);
    for (int row = seen.y; row < seen.y + seen.h; ++row) {
        std::fill_n(rowOf(*target_, row) + seen.x, seen.w, pixel);
    }
}

} // namespace engine
