#pragma once
// Where an upright picture lands among the window's pixels. The renderer puts
// each edge of an upright picture on the nearest pixel boundary (pieces laid
// edge to edge meet without a seam), so a picture moved or scaled by less
// than that shows the very same pixels: the time bar of a level grows by a
// twentieth of a pixel a frame. Turned pictures are drawn as triangles at
// their exact corners, so every move of theirs shows.

#include "engine/Geometry.h"

#include <optional>

namespace engine {

struct PixelPlacement {
    int left = 0, right = 0, bottom = 0, top = 0; // pixel boundaries, y up
    bool mirroredX = false, mirroredY = false;
    bool operator==(const PixelPlacement&) const = default;
};

// The pixels that the content rectangle (0, 0)-(size) covers through `world`,
// when it is drawn upright; none when it is turned or when an edge lies so
// near the middle of a pixel that the renderer could round it either way.
std::optional<PixelPlacement> pixelPlacementOf(const AffineTransform& world, Size size);

} // namespace engine
