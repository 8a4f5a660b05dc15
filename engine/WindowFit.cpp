/*
 * Scales a frame into a window by one factor and keeps the resulting rectangle, which the hit test
 * and the point mapping both read, so clicks follow the same rounding as the picture.
 */
#include "engine/WindowFit.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool WindowFit::isExact() const {
    return frame == Rect(0, 0, window.width, window.height) && frame.size == design;
}

WindowFit fitIntoWindow(Size design, Size window) {
    WindowFit fit{design, window, 1, Rect(0, 0, design.width, design.height)};
    if (design.width <= 0 || design.height <= 0 || window.width <= 0 || window.height <= 0) {
        return fit;
    }
    // The smaller ratio keeps both sides inside: an 800x600 frame in a 1920x1000 window takes
    // min(2.4, 1.667), so it becomes 1333x1000 at x = floor(293.5) = 293.
    fit.scale = std::min(window.width / design.width, window.height / design.height);
    // Whole pixels, never wider than the window: the edge of the picture is sharp.
    float width = std::min(window.width, std::round(design.width * fit.scale));
    float height = std::min(window.height, std::round(design.height * fit.scale));
    fit.frame =
        Rect(std::floor((window.width - width) / 2), std::floor((window.height - height) / 2), width, height);
    return fit;
}

// The right and bottom edges are exclusive: a frame 1333 wide at x 293 ends with pixel 1625.
bool showsFrame(const WindowFit& fit, Vec2 p) {
    return p.x >= fit.frame.minX() && p.x < fit.frame.maxX() && p.y >= fit.frame.minY() &&
           p.y < fit.frame.maxY();
}

Vec2 designPointAt(const WindowFit& fit, Vec2 p) {
    const Rect& frame = fit.frame;
    // The frame's own scale on each axis, as its whole-pixel size made it.
    float scaleX = frame.size.width > 0 ? frame.size.width / fit.design.width : 1;
    // A side rounded down to zero gets scale 1, which avoids dividing by zero.
    float scaleY = frame.size.height > 0 ? frame.size.height / fit.design.height : 1;
    float x = (std::clamp(p.x, frame.minX(), frame.maxX()) - frame.minX()) / scaleX;
    float fromTop = (std::clamp(p.y, frame.minY(), frame.maxY()) - frame.minY()) / scaleY;
    return {x, fit.design.height - fromTop};
}

} // namespace engine
