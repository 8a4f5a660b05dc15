/*
 * Keeps a window's place as short text lines, a key and whole numbers on each, and fits a
 * remembered place to the displays at hand. Saving formats the placement and hands the text to the
 * save store; loading reads the same path and parses it. The writer and the parser share the keys
 * and their number order, so a change to one needs the other. No state is held between calls.
 */
#include "engine/WindowPlacement.h"

#include "engine/FileUtils.h"
#include "engine/SaveFiles.h"

#include <cstdio>
#include <sstream>

namespace engine {

namespace {
// Larger than any desktop; a bigger number is a damaged file, not a window.
constexpr float kLargestSide = 65536;

// Zero and negative sides are refused, and so is a number too big for a long, since the extraction
// itself then fails. 65536 passes, 65537 does not; `side` is written only on success.
bool readSide(std::istringstream& words, float& side) {
    long value = 0;
    if (!(words >> value) || value <= 0 || value > kLargestSide) {
        return false;
    }
    side = static_cast<float>(value);
    return true;
}

bool readSize(std::istringstream& words, Size& size) {
    return readSide(words, size.width) && readSide(words, size.height);
}

// Unlike a side, a coordinate may be zero or negative.
bool readPosition(std::istringstream& words, Vec2& position) {
    long x = 0, y = 0;
    if (!(words >> x >> y) || x < -kLargestSide || x > kLargestSide || y < -kLargestSide ||
        y > kLargestSide) {
        return false;
    }
    position = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

// Trailing blanks pass, but a further word does not: "size 800 600 7" is refused.
bool isEndOfLine(std::istringstream& words) {
    std::string rest;
    return !(words >> rest);
}

std::string placementPath() {
    return files().getWritablePath() + kWindowPlacementFile;
}
} // namespace

std::string formatWindowPlacement(const WindowPlacement& p) {
    std::ostringstream out;
    // The casts drop fractions (800.6 is written as 800) and keep a large float from being printed
    // with an exponent, which the parser would refuse.
    out << "design " << static_cast<long>(p.design.width) << ' ' << static_cast<long>(p.design.height)
        << '\n';
    out << "size " << static_cast<long>(p.size.width) << ' ' << static_cast<long>(p.size.height) << '\n';
    if (p.position) {
        out << "position " << static_cast<long>(p.position->x) << ' ' << static_cast<long>(p.position->y)
            << '\n';
    }
    out << "fullscreen " << (p.fullScreen ? 1 : 0) << '\n';
    return out.str();
}

std::optional<WindowPlacement> parseWindowPlacement(const std::string& text, std::string& error) {
    WindowPlacement placement;
    bool hasDesign = false, hasSize = false, hasFullScreen = false;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        std::istringstream words(line);
        std::string key;
        if (!(words >> key)) {
            continue; // a blank line
        }
        bool good = true;
        if (key == "design") {
            // The flag and `good` take the same result. A repeated key is accepted, and its last
            // line wins.
            good = hasDesign = readSize(words, placement.design);
        } else if (key == "size") {
            good = hasSize = readSize(words, placement.size);
        } else if (key == "position") {
            Vec2 position;
            good = readPosition(words, position);
            placement.position = position;
        } else if (key == "fullscreen") {
            int on = -1;
            // The stream test is needed: a failed read of a word such as "x" stores 0, which would
            // otherwise pass for "off".
            good = hasFullScreen = (words >> on) && (on == 0 || on == 1);
            placement.fullScreen = on == 1;
        } else {
            // An unknown key makes the whole text damaged, so a newly written key must be added
            // here too.
            good = false;
        }
        if (!good || !isEndOfLine(words)) {
            error = "line " + std::to_string(number) + " is not understood: \"" + line + "\"";
            return std::nullopt;
        }
    }
    if (!hasDesign || !hasSize || !hasFullScreen) {
        error = std::string("it lacks the window's ") + (!hasDesign ? "frame size"
                                                         : !hasSize ? "size"
                                                                    : "full screen state");
        return std::nullopt;
    }
    return placement;
}

std::optional<WindowPlacement> loadWindowPlacement() {
    auto text = files().readFile(placementPath());
    // An unreadable file is passed over silently; only a damaged one is reported.
    if (!text) {
        return std::nullopt;
    }
    std::string error;
    auto placement = parseWindowPlacement(*text, error);
    if (!placement) {
        std::fprintf(stderr,
                     "the window's settings in %s are damaged (%s): the window opens at its first size\n",
                     kWindowPlacementFile, error.c_str());
    }
    return placement;
}

bool saveWindowPlacement(const WindowPlacement& placement) {
    if (auto problem = saves().write(placementPath(), formatWindowPlacement(placement))) {
        std::fprintf(stderr, "the window's settings could not be kept: %s\n", problem->c_str());
        return false;
    }
    return true;
}

Size sizeOnDesktop(Size wanted, Size usable, Size smallest) {
    auto side = [](float want, float room, float least) {
        // A `room` of zero or less sets no limit. `least` is applied last, so it wins over the
        // room: want 1200, room 300, least 320 gives 320.
        float fitted = room > 0 ? std::min(want, room) : want;
        return std::max(fitted, least);
    };
    return {side(wanted.width, usable.width, smallest.width),
            side(wanted.height, usable.height, smallest.height)};
}

bool isReachable(const Rect& place, const std::vector<Rect>& displays) {
    // The middle of the window's top edge, just inside it: where its title bar meets it.
    Vec2 top{place.midX(), place.minY() + std::min(8.0f, place.size.height / 2)};
    // Right and bottom edges are excluded, so a point at x 1920 belongs to the display starting
    // there, not the one ending there. With no displays the answer is false.
    for (const Rect& display : displays) {
        if (top.x >= display.minX() && top.x < display.maxX() && top.y >= display.minY() &&
            top.y < display.maxY()) {
            return true;
        }
    }
    return false;
}

} // namespace engine
