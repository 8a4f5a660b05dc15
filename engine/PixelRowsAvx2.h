#pragma once
// The rows of PixelRows eight pixels at a time, on processors with AVX2 (the
// file is built for them alone; PixelRows asks the processor before it calls
// here). Each does the whole row, its last pixels (fewer than eight) with
// room around them, and returns how many pixels that was.

#include "engine/PixelRows.h"

#include <cstdint>

namespace engine::avx2 {

int replaceRow(const std::uint32_t* source, std::uint32_t* target, int count, PixelTint tint);
int blendRow(const std::uint32_t* source, std::uint32_t* target, int count, PixelTint tint, BlendSums sums);
int addRow(const std::uint32_t* source, std::uint32_t* target, int count, PixelTint tint);

// Whole rectangles of rows, as PixelRows' blendRows and addRows.
void blendRows(const std::uint32_t* source, std::ptrdiff_t sourceStride, std::uint32_t* target,
               std::ptrdiff_t targetStride, int count, int rows, PixelTint tint, BlendSums sums);
void addRows(const std::uint32_t* source, std::ptrdiff_t sourceStride, std::uint32_t* target,
             std::ptrdiff_t targetStride, int count, int rows, PixelTint tint);

} // namespace engine::avx2
