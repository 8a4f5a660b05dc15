#pragma once
// The picture of one particle system scaled to each size its particles are
// drawn at, kept while the system lives: a particle then blends a small copy
// row by row instead of picking its pixels out of the whole picture, which in
// a frame of several hundred particles is most of their drawing. The copies
// are the pixels the scaled drawing would pick, so nothing on screen changes.

#include <cstdint>
#include <memory>
#include <unordered_map>

struct SDL_Surface;
struct SDL_Rect;

namespace engine {

class ParticleCopies {
  public:
    // The rectangle `from` of the source scaled to width x height by the
    // nearest pixel, as PixelCanvas scales it; made on first use. Null when
    // so many sizes are kept already, or when out of memory (the picture is
    // then scaled as it is drawn). Owned here, valid until clear().
    const SDL_Surface* at(const SDL_Surface& source, const SDL_Rect& from, int width, int height);
    // Forgets every copy: the system's picture changed.
    void clear();

    // A system's particles pass through a few dozen sizes; past this many,
    // the memory is not worth it.
    static constexpr std::size_t kMostSizes = 128;

  private:
    struct SurfaceDeleter {
        void operator()(SDL_Surface* surface) const;
    };
    // What the copies were made from: the source (not owned) and its rectangle.
    const SDL_Surface* source_ = nullptr;
    int fromX_ = 0, fromY_ = 0, fromWidth_ = 0, fromHeight_ = 0;
    std::unordered_map<std::uint32_t, std::unique_ptr<SDL_Surface, SurfaceDeleter>> bySize_;
};

} // namespace engine
