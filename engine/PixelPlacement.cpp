#include "engine/PixelPlacement.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// How near the middle of a pixel an edge may come and still count as
// rounded one known way. The renderer works the transform out from the
// scene's root down, a node from itself up; the two differ in their last
// bits, and the window turns y over before rounding.
constexpr float kUnsureOfRounding = 1.0f / 64;
// Far beyond any window; an edge out there is not worth a guess.
constexpr float kFarOut = 1e7f;

std::optional<int> pixelBoundaryOf(float edge) {
    if (!(std::abs(edge) < kFarOut)) {
        return std::nullopt;
    }
    float nearest = std::floor(edge + 0.5f);
    if (std::abs(edge - nearest) > 0.5f - kUnsureOfRounding) {
        return std::nullopt;
    }
    return static_cast<int>(nearest);
}
} // namespace

std::optional<PixelPlacement> pixelPlacementOf(const AffineTransform& world, Size size) {
    const Vec2 bottomLeft = world.apply({0, 0}), bottomRight = world.apply({size.width, 0});
    const Vec2 topLeft = world.apply({0, size.height}), topRight = world.apply({size.width, size.height});
    // Upright exactly as the renderer judges it: corners sharing their coordinates.
    const bool upright = bottomLeft.y == bottomRight.y && bottomLeft.x == topLeft.x &&
                         topRight.x == bottomRight.x && topRight.y == topLeft.y;
    if (!upright) {
        return std::nullopt;
    }
    auto left = pixelBoundaryOf(std::min(bottomLeft.x, bottomRight.x));
    auto right = pixelBoundaryOf(std::max(bottomLeft.x, bottomRight.x));
    auto bottom = pixelBoundaryOf(std::min(bottomLeft.y, topLeft.y));
    auto top = pixelBoundaryOf(std::max(bottomLeft.y, topLeft.y));
    if (!left || !right || !bottom || !top) {
        return std::nullopt;
    }
    return PixelPlacement{
        *left, *right, *bottom, *top, bottomRight.x < bottomLeft.x, topLeft.y < bottomLeft.y};
}

} // namespace engine
