#include "engine/PixelCanvas.h"

#include "engine/Texture.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

namespace {

std::uint32_t* rowOf(SDL_Surface& surface, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(surface.pixels) +
                                            static_cast<std::ptrdiff_t>(y) * surface.pitch);
}

const std::uint32_t* rowOf(const SDL_Surface& surface, int y) {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(surface.pixels) +
                                                  static_cast<std::ptrdiff_t>(y) * surface.pitch);
}

bool contains(const SDL_Surface& surface, const SDL_Rect& rect) {
    return rect.x >= 0 && rect.y >= 0 && rect.w >= 0 && rect.h >= 0 && rect.x + rect.w <= surface.w &&
           rect.y + rect.h <= surface.h;
}

} // namespace

bool PixelCanvas::canDrawInto(const SDL_Surface* surface) {
    if (!surface || !surface->pixels || SDL_MUSTLOCK(surface)) {
        return false;
    }
    // The window's pixels under X keep no alpha: the byte SDL leaves free holds
    // whatever the blend gives, which nothing shows.
    const Uint32 format = surface->format->format;
    return format == Texture::pixelFormat() || format == SDL_PIXELFORMAT_RGB888;
}

void PixelCanvas::setTarget(SDL_Surface* target) {
    target_ = canDrawInto(target) ? target : nullptr;
}

bool PixelCanvas::copy(const SDL_Surface& source, const SDL_Rect& from, int x, int y, const SDL_Rect* clip,
                       PixelTint tint, bool mirrorX, bool mirrorY, PixelBlend blend) {
    if (!target_ || !contains(source, from) || source.format->format != Texture::pixelFormat() ||
        SDL_MUSTLOCK(&source)) {
        return false;
    }
    // The part of the target the picture lands on that can be seen.
    SDL_Rect placed{x, y, from.w, from.h};
    SDL_Rect bounds{0, 0, target_->w, target_->h};
    SDL_Rect seen;
    if (!SDL_IntersectRect(&placed, &bounds, &seen) || (clip && !SDL_IntersectRect(&seen, clip, &seen))) {
        return true;
    }
    const int left = seen.x - x, count = seen.w;
    // A mirrored row starts as far from the picture's right edge as an upright one from its left.
    const int firstColumn = from.x + (mirrorX ? from.w - left - count : left);
    if (mirrorX) {
        turnedRow_.resize(static_cast<std::size_t>(count));
    }
    for (int row = seen.y; row < seen.y + seen.h; ++row) {
        const int down = row - y;
        const std::uint32_t* pixels =
            rowOf(source, from.y + (mirrorY ? from.h - 1 - down : down)) + firstColumn;
        if (mirrorX) {
            std::reverse_copy(pixels, pixels + count, turnedRow_.begin());
            pixels = turnedRow_.data();
        }
        std::uint32_t* onto = rowOf(*target_, row) + seen.x;
        switch (blend) {
        case PixelBlend::Replace:
            replaceRow(pixels, onto, count, tint);
            break;
        case PixelBlend::Alpha:
            blendRow(pixels, onto, count, tint);
            break;
        case PixelBlend::Additive:
            addRow(pixels, onto, count, tint);
            break;
        }
    }
    return true;
}

void PixelCanvas::fill(const SDL_Rect& area, Color4B color) {
    SDL_Rect bounds{0, 0, target_ ? target_->w : 0, target_ ? target_->h : 0};
    SDL_Rect seen;
    if (!target_ || !SDL_IntersectRect(&area, &bounds, &seen)) {
        return;
    }
    const std::uint32_t pixel = SDL_MapRGBA(target_->format, color.r, color.g, color.b, color.a);
    for (int row = seen.y; row < seen.y + seen.h; ++row) {
        std::fill_n(rowOf(*target_, row) + seen.x, seen.w, pixel);
    }
}

} // namespace engine
