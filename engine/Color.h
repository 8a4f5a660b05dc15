/*
 * Plain colour values, white by default and opaque where they have an alpha; the 8-bit types
 * compare channel by channel, while the float one defines no equality.
 */
#pragma once
#include <cstdint>

namespace engine {

struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;

    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
    // The standard grey of the engine's palette.
    static constexpr Color3B gray() { return {166, 166, 166}; }
};

struct Color4B {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
};

} // namespace engine
