#pragma once
// Pictures kept scaled to the many small sizes particles are drawn at: a
// burst's pieces shrink a little every frame, and every burst of one candy
// shows the same candy at the same few dozen sizes, so each size is scaled
// once (as PixelCanvas::scale scales it) and then copied from, by every
// system that draws that picture. The copies are bounded in memory: past
// kBudgetBytes the ones used longest ago give way.

#include "engine/Ref.h"
#include "engine/Texture.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Rect;

namespace engine {

class PixelScaledCopies {
  public:
    // Sizes past this side are not kept (they are few and large): drawn
    // scaled as they are.
    static constexpr int kLargestSide = 64;
    static constexpr std::size_t kBudgetBytes = 1024 * 1024;

    // The rectangle `from` of the texture's pixels scaled to width x height
    // (row after row, `width` pixels each), made now if it is not kept. Null
    // for what is not kept: a size past kLargestSide, pixels PixelCanvas
    // cannot read. The pixels are the keeper's and stay valid until its next call.
    const std::uint32_t* find(Texture& texture, const SDL_Rect& from, int width, int height);

    // The memory the copies hold now.
    std::size_t bytes() const { return bytes_; }
    std::size_t copyCount() const;
    // Gives back every copy (and the pictures they were made of).
    void clear();

  private:
    struct Copy {
        std::vector<std::uint32_t> pixels;
        std::uint64_t lastUse = 0;
        int size = 0; // its place in the picture's table of sizes
    };
    // One rectangle of one texture and its copies, found by size through a
    // table of every size kept (no hashing: a frame looks up hundreds).
    struct Picture {
        Ptr<Texture> texture;              // held so that it cannot go and leave its place to another
        int x, y, width, height;           // the rectangle of its pixels
        std::vector<std::uint16_t> bySize; // 0: not kept, else 1 + the copy's place in `copies`
        std::vector<Copy> copies;

        void drop(std::size_t copy);
    };
    static int sizeIndex(int width, int height) { return (width - 1) * kLargestSide + (height - 1); }

    Picture& pictureOf(Texture& texture, const SDL_Rect& from);
    // Gives back the copies used longest ago until `wanted` more bytes fit the budget.
    void makeRoom(std::size_t wanted);
    void dropEmptyPictures();

    std::vector<Picture> pictures_;
    std::size_t lastPicture_ = 0; // where the last one was found: a system draws one picture
    std::size_t bytes_ = 0;
    std::uint64_t uses_ = 0;
};

} // namespace engine
