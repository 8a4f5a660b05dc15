#pragma once
// Rows of ARGB8888 pixels put onto rows of the frame with the arithmetic of
// SDL's blend modes, several pixels at a time where the processor allows.
// Every row function reads `count` source pixels and changes `count` pixels
// of the target; the two rows must not overlap.

#include <cstddef>
#include <cstdint>

namespace engine {

// What every source pixel is multiplied by before it is put down: a colour
// and an opacity, 255 each leaving the pixel as it is.
struct PixelTint {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool isNone() const { return r == 255 && g == 255 && b == 255 && a == 255; }
};

// How SDL rounds a blend: its plain copy of an untinted picture weighs with
// a / 256 (an opaque pixel copied whole); a tinted or scaled copy tints,
// multiplies by alpha and weighs with a / 255, each product rounded down.
enum class BlendSums { Plain, Exact };

// The target takes the tinted source pixel, alpha and all.
void replaceRow(const std::uint32_t* source, std::uint32_t* target, int count, PixelTint tint);
// Straight alpha: target = source·a + target·(1 − a), its alpha a + alpha·(1 − a).
void blendRow(const std::uint32_t* source, std::uint32_t* target, int count, PixelTint tint,
              BlendSums sums = BlendSums::Plain);
// Additive: target = target + source·a, capped at 255; the target keeps its alpha.
void addRow(const std::uint32_t* source, std::uint32_t* target, int count, PixelTint tint);

// The same on `rows` rows of `count` pixels, the source's rows `sourceStride`
// pixels apart and the target's `targetStride`: a small picture (a particle)
// at once, its few pixels a row set up once for all of them.
void blendRows(const std::uint32_t* source, std::ptrdiff_t sourceStride, std::uint32_t* target,
               std::ptrdiff_t targetStride, int count, int rows, PixelTint tint, BlendSums sums);
void addRows(const std::uint32_t* source, std::ptrdiff_t sourceStride, std::uint32_t* target,
             std::ptrdiff_t targetStride, int count, int rows, PixelTint tint);

// Rows go eight pixels at a time where the processor has AVX2, unless this
// is switched off: then they go as on a processor without it (for tests).
void allowWidestVectors(bool allowed);

} // namespace engine
