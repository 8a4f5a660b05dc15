#pragma once
// Where the game's frame sits in a window of another size: scaled by one
// factor until it just fits, centred, with bars over the rest. The game keeps
// laying itself out in its own frame's pixels; only the window's picture and
// its clicks go through the fit.

#include "engine/Geometry.h"

namespace engine {

struct WindowFit {
    Size design; // the frame the game lays out, in its own pixels
    Size window; // the window's pixels
    float scale = 1;
    // Where the frame is shown: window pixels from the top-left, y down.
    Rect frame;

    // The frame fills the window pixel for pixel.
    bool isExact() const;
};

// The largest whole-pixel picture of the frame that fits the window. A window
// (or a frame) with no area gets the frame unscaled at the window's corner.
WindowFit fitIntoWindow(Size design, Size window);

// Whether a window point (pixels from the top-left, y down) shows the frame
// rather than a bar.
bool showsFrame(const WindowFit& fit, Vec2 windowPoint);

// The frame's point (y up, as the game counts) under a window point; a point
// on a bar is taken to the nearest edge of the frame, so a finger dragged off
// the picture stays at its border.
Vec2 designPointAt(const WindowFit& fit, Vec2 windowPoint);

} // namespace engine
