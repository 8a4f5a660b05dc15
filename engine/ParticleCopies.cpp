/*
 * Keeps scaled surfaces of one source rectangle in a map keyed by their size. at() first drops
 * whatever was made from another source, then looks the size up, and scales and stores a new
 * surface when none is found.
 */
#include "engine/ParticleCopies.h"

#include "engine/PixelCanvas.h"
#include "engine/Texture.h"

#include <SDL.h>

namespace engine {

const SDL_Surface* ParticleCopies::at(const SDL_Surface& source, const SDL_Rect& from, int width,
                                      int height) {
    // Each side has to fit in 16 bits for the key below.
    if (width <= 0 || height <= 0 || width > 0xffff || height > 0xffff) {
        return nullptr;
    }
    // The key holds the size alone, so copies of another picture or rectangle must go before the
    // lookup.
    if (&source != source_ || from.x != fromX_ || from.y != fromY_ || from.w != fromWidth_ ||
        from.h != fromHeight_) {
        clear();
        source_ = &source;
        fromX_ = from.x, fromY_ = from.y, fromWidth_ = from.w, fromHeight_ = from.h;
    }
    // For example, 24 x 16 gives 24 * 65536 + 16 = 1572880.
    const auto size = static_cast<std::uint32_t>(width) << 16 | static_cast<std::uint32_t>(height);
    if (auto kept = bySize_.find(size); kept != bySize_.end()) {
        return kept->second.get();
    }
    // Sizes already kept are still served at the limit.
    if (bySize_.size() >= kMostSizes) {
        return nullptr;
    }
    std::unique_ptr<SDL_Surface, SurfaceDeleter> copy(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, Texture::pixelFormat()));
    if (!copy) {
        return nullptr;
    }
    // The canvas's own scaling, put down unblended: the very pixels it would pick.
    PixelCanvas canvas;
    canvas.setTarget(copy.get());
    if (!canvas.copy(source, from, SDL_Rect{0, 0, width, height}, nullptr, {}, false, false,
                     PixelBlend::Replace)) {
        return nullptr;
    }
    return bySize_.emplace(size, std::move(copy)).first->second.get();
}

void ParticleCopies::clear() {
    bySize_.clear();
    source_ = nullptr;
    fromX_ = fromY_ = fromWidth_ = fromHeight_ = 0;
}

void ParticleCopies::SurfaceDeleter::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

} // namespace engine
