#pragma once
// The desktop window's place between runs: its last size out of full screen,
// where it stood, and whether it was full screen, kept in "window.txt" in the
// save folder so that the next start opens the window as the player left it.
// A run for another frame size (another --window) starts afresh.

#include "engine/Geometry.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

// The file's name in the save folder.
inline constexpr const char* kWindowPlacementFile = "window.txt";

struct WindowPlacement {
    Size design;                  // the frame size the window showed
    Size size;                    // the window's size out of full screen
    std::optional<Vec2> position; // its top-left on the desktop, when known
    bool fullScreen = false;

    bool operator==(const WindowPlacement&) const = default;
};

std::string formatWindowPlacement(const WindowPlacement& placement);
// The placement a file holds, or nothing (and why in `error`) when it is damaged.
std::optional<WindowPlacement> parseWindowPlacement(const std::string& text, std::string& error);

// The placement kept in the save folder: nothing when there is none, or when it
// is damaged (which is said on standard error; the window then opens as new).
std::optional<WindowPlacement> loadWindowPlacement();
// Keeps the placement in the save folder; false (said on standard error) when it could not.
bool saveWindowPlacement(const WindowPlacement& placement);

// The size to open a window of `wanted` size on a desktop whose usable area is
// `usable`: never smaller than `smallest`, never larger than the area.
Size sizeOnDesktop(Size wanted, Size usable, Size smallest);
// Whether a window at `place` (desktop pixels, y down) would show its top
// edge on one of the displays, so the player can reach it to move it.
bool isReachable(const Rect& place, const std::vector<Rect>& displays);

} // namespace engine
