#include "engine/PixelTriangle.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace engine {

namespace {

// SDL fills a triangle on a grid of half pixels: each corner on the corner
// of the pixel its position falls in (truncated), each pixel tried at its centre.
constexpr int kHalfPixelBits = 1;
// Corners further out than this are left to SDL, whose sums are 32-bit.
constexpr float kFarthestCorner = 4096;

// Twice the signed area of the triangle a, b, c on the grid.
template <typename Point> int cross(Point a, Point b, int cx, int cy) {
    return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

// Whether the edge a to b is a top or a left one, whose pixels the triangle
// keeps (the other triangle on that edge does not).
template <typename Point> bool isTopLeft(Point a, Point b, bool clockwise) {
    if (clockwise) {
        return (a.y == b.y && a.x < b.x) || b.y < a.y;
    }
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

int gridCentre(int pixel) {
    return pixel * (1 << kHalfPixelBits) + (1 << kHalfPixelBits) / 2;
}

// A step split into its whole part over a divisor and what is left (0 <= rest < divisor).
void splitStep(std::int64_t step, std::int64_t divisor, std::int64_t& whole, std::int64_t& rest) {
    whole = step / divisor;
    rest = step % divisor;
    if (rest < 0) {
        --whole;
        rest += divisor;
    }
}

} // namespace

bool PixelTriangle::setUp(const SDL_Surface& source, const TriangleCorner (&corners)[3]) {
    source_ = &source;
    GridPoint d[3], s[3];
    for (int i = 0; i < 3; ++i) {
        const TriangleCorner& c = corners[i];
        if (!(std::abs(c.x) < kFarthestCorner && std::abs(c.y) < kFarthestCorner && c.u >= 0 && c.u <= 1 &&
              c.v >= 0 && c.v <= 1)) {
            return false;
        }
        d[i] = {static_cast<int>(c.x) * (1 << kHalfPixelBits), static_cast<int>(c.y) * (1 << kHalfPixelBits)};
        s[i] = {static_cast<int>(c.u * static_cast<float>(source.w)),
                static_cast<int>(c.v * static_cast<float>(source.h))};
    }
    int area = cross(d[0], d[1], d[2].x, d[2].y);
    area_ = std::abs(area);
    if (area == 0) {
        return true;
    }
    // The source points interpolate up to their far edge, which they must not reach.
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
    // SDL's sums of source points fit 32 bits, and so the canvas's.
    const int farthestSource = std::max({s[0].x, s[0].y, s[1].x, s[1].y, s[2].x, s[2].y});
    if (static_cast<std::int64_t>(farthestSource) * area_ > std::numeric_limits<int>::max()) {
        return false;
    }
    const int gridLeft = std::min({d[0].x, d[1].x, d[2].x}), gridRight = std::max({d[0].x, d[1].x, d[2].x});
    const int gridTop = std::min({d[0].y, d[1].y, d[2].y}), gridBottom = std::max({d[0].y, d[1].y, d[2].y});
    left_ = gridLeft >> kHalfPixelBits;
    top_ = gridTop >> kHalfPixelBits;
    right_ = left_ + ((gridRight - gridLeft) >> kHalfPixelBits);
    bottom_ = top_ + ((gridBottom - gridTop) >> kHalfPixelBits);

    // Weights turned so that inside is where all three are not negative.
    const bool clockwise = area > 0;
    const int sign = clockwise ? 1 : -1;
    const GridPoint edges[3][2] = {{d[1], d[2]}, {d[2], d[0]}, {d[0], d[1]}};
    for (int i = 0; i < 3; ++i) {
        const GridPoint from = edges[i][0], to = edges[i][1];
        across_[i] = sign * (from.y - to.y) * (1 << kHalfPixelBits);
        down_[i] = sign * (to.x - from.x) * (1 << kHalfPixelBits);
        bias_[i] = isTopLeft(from, to, clockwise) ? 0 : -1;
        byStep_[i] = ExactDivisor(static_cast<std::uint32_t>(std::abs(across_[i])));
    }
    byArea_ = ExactDivisor(static_cast<std::uint32_t>(area_));
    baseX_ = static_cast<std::int64_t>(s[2].x) * area_;
    baseY_ = static_cast<std::int64_t>(s[2].y) * area_;
    fromThirdX_[0] = s[0].x - s[2].x;
    fromThirdX_[1] = s[1].x - s[2].x;
    fromThirdY_[0] = s[0].y - s[2].y;
    fromThirdY_[1] = s[1].y - s[2].y;
    splitStep(across_[0] * fromThirdX_[0] + across_[1] * fromThirdX_[1], area_, stepWholeX_, stepRestX_);
    splitStep(across_[0] * fromThirdY_[0] + across_[1] * fromThirdY_[1], area_, stepWholeY_, stepRestY_);
    sign_ = sign;
    std::copy(std::begin(d), std::end(d), std::begin(corners_));
    return true;
}

void PixelTriangle::startAt(int column, int row) {
    const int x = gridCentre(column), y = gridCentre(row);
    weights_[0] = sign_ * cross(corners_[1], corners_[2], x, y);
    weights_[1] = sign_ * cross(corners_[2], corners_[0], x, y);
    weights_[2] = sign_ * cross(corners_[0], corners_[1], x, y);
}

PixelTriangle::Run PixelTriangle::run(int width) const {
    // The pixels inside are one run, the triangle being convex: those on
    // the inner side of all three edges.
    std::int64_t first = 0, last = width - 1;
    for (int i = 0; i < 3; ++i) {
        const std::int64_t weight = weights_[i] + bias_[i];
        if (across_[i] > 0) {
            first = std::max(first, byStep_[i].ceilingOf(-weight));
        } else if (across_[i] < 0) {
            last = std::min(last, byStep_[i].floorOf(weight));
        } else if (weight < 0) {
            return {};
        }
    }
    return last < first ? Run{} : Run{static_cast<int>(first), static_cast<int>(last - first + 1)};
}

void PixelTriangle::sample(Run run, std::uint32_t* pixels) const {
    // Each source point is its sum over the area rounded down, as SDL divides
    // at every pixel; along the run the sums grow by a fixed step, so the
    // whole parts and what is left over are carried instead.
    const std::int64_t w0 = weights_[0] + static_cast<std::int64_t>(across_[0]) * run.first;
    const std::int64_t w1 = weights_[1] + static_cast<std::int64_t>(across_[1]) * run.first;
    const std::int64_t sumX = w0 * fromThirdX_[0] + w1 * fromThirdX_[1] + baseX_;
    const std::int64_t sumY = w0 * fromThirdY_[0] + w1 * fromThirdY_[1] + baseY_;
    const std::int64_t area = area_;
    std::int64_t x = byArea_.floorOf(sumX), restX = sumX - x * area;
    std::int64_t y = byArea_.floorOf(sumY), restY = sumY - y * area;
    const auto* rows = static_cast<const std::uint8_t*>(source_->pixels);
    const std::int64_t pitch = source_->pitch;
    for (int i = 0; i < run.count; ++i) {
        pixels[i] = reinterpret_cast<const std::uint32_t*>(rows + y * pitch)[x];
        restX += stepRestX_;
        restY += stepRestY_;
        const bool carriesX = restX >= area, carriesY = restY >= area;
        restX -= carriesX ? area : 0;
        restY -= carriesY ? area : 0;
        x += stepWholeX_ + (carriesX ? 1 : 0);
        y += stepWholeY_ + (carriesY ? 1 : 0);
    }
}

void PixelTriangle::nextRow() {
    for (int i = 0; i < 3; ++i) {
        weights_[i] += down_[i];
    }
}

} // namespace engine
