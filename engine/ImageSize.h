#pragma once
// The size of a PNG or JPEG picture read from its header alone, without
// decoding its pixels: a screen can lay out a picture it decodes later.

#include <optional>
#include <string_view>

namespace engine {

struct ImageSize {
    int width = 0;
    int height = 0;
};

// The width and height the file's header gives; none for bytes that are not
// a PNG or a JPEG with a frame header, are cut short, or give a zero side.
std::optional<ImageSize> imageSizeOf(std::string_view bytes);

} // namespace engine
