#pragma once

#include <algorithm>
#include <cstdint>

namespace art {

// A straight (not premultiplied) RGBA colour with channels from 0 to 1.
struct Color {
    double r = 0, g = 0, b = 0, a = 1;

    static constexpr Color hex(std::uint32_t rgb, double alpha = 1.0) {
        return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
    }

    constexpr Color withAlpha(double alpha) const { return {r, g, b, alpha}; }

    // Moves every channel towards `other` by t (0 keeps this colour, 1 gives `other`).
    constexpr Color mix(const Color& other, double t) const {
        return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t, a + (other.a - a) * t};
    }

    constexpr Color lighter(double t) const { return mix({1, 1, 1, a}, t); }
    constexpr Color darker(double t) const { return mix({0, 0, 0, a}, t); }
};

} // namespace art
