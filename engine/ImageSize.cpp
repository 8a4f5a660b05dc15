#include "engine/ImageSize.h"

#include <cstdint>

namespace engine {

namespace {

unsigned byteAt(std::string_view bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]);
}

unsigned bigEndian16(std::string_view bytes, std::size_t at) {
    return byteAt(bytes, at) << 8 | byteAt(bytes, at + 1);
}

std::uint32_t bigEndian32(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bigEndian16(bytes, at)) << 16 | bigEndian16(bytes, at + 2);
}

std::optional<ImageSize> sized(std::uint32_t width, std::uint32_t height) {
    constexpr std::uint32_t kLargest = 1u << 30;
    if (width == 0 || height == 0 || width > kLargest || height > kLargest) {
        return std::nullopt;
    }
    return ImageSize{static_cast<int>(width), static_cast<int>(height)};
}

// The signature, then the first chunk, which is always the header (IHDR):
// its length, its name, the width and the height.
std::optional<ImageSize> pngSize(std::string_view bytes) {
    constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    if (bytes.size() < 24 || bytes.substr(0, 8) != kSignature || bytes.substr(12, 4) != "IHDR") {
        return std::nullopt;
    }
    return sized(bigEndian32(bytes, 16), bigEndian32(bytes, 20));
}

// A start-of-frame marker (every coding but the tables and the arithmetic
// conditioning markers among 0xC0-0xCF) carries the height, then the width.
bool isFrameHeader(unsigned marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// The markers after the start of the image, each with its length, up to the
// frame header; the scan's data (which follows the tables) is never reached.
std::optional<ImageSize> jpegSize(std::string_view bytes) {
    if (bytes.size() < 4 || byteAt(bytes, 0) != 0xFF || byteAt(bytes, 1) != 0xD8) {
        return std::nullopt;
    }
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (byteAt(bytes, at) != 0xFF) {
            return std::nullopt;
        }
        unsigned marker = byteAt(bytes, at + 1);
        if (marker == 0xFF) { // padding before a marker
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) { // markers without a length
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) { // the end, or a scan before any frame header
            return std::nullopt;
        }
        unsigned length = bigEndian16(bytes, at + 2);
        if (length < 2) {
            return std::nullopt;
        }
        if (isFrameHeader(marker)) {
            if (length < 7 || at + 9 > bytes.size()) {
                return std::nullopt;
            }
            return sized(bigEndian16(bytes, at + 7), bigEndian16(bytes, at + 5));
        }
        at += 2 + length;
    }
    return std::nullopt;
}

} // namespace

std::optional<ImageSize> imageSizeOf(std::string_view bytes) {
    if (auto png = pngSize(bytes)) {
        return png;
    }
    return jpegSize(bytes);
}

} // namespace engine
