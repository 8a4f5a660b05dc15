/*
 * Keeps scaled copies of texture rectangles and hands out pointers to their pixels. On a miss,
 * find scales first, makes room second and stores last, so a failed scaling costs no kept copy.
 * Three records must agree between calls: the slots in bySize, the places in copies and the total
 * in bytes_. Removing or adding pictures can move the others, so a reference to a Picture must be
 * fetched again afterwards.
 */
#include "engine/PixelScaledCopies.h"

#include "engine/PixelCanvas.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

namespace {

// Pixels alone count against the budget, not a picture's table of sizes.
std::size_t bytesOf(const std::vector<std::uint32_t>& pixels) {
    return pixels.size() * sizeof(std::uint32_t);
}

} // namespace

const std::uint32_t* PixelScaledCopies::find(Texture& texture, const SDL_Rect& from, int width, int height) {
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide || !texture.surface()) {
        return nullptr;
    }
    Picture* picture = &pictureOf(texture, from);
    // The limits checked above keep this inside the table; 3 x 5 gives 2 * 64 + 4 = 132.
    const int size = sizeIndex(width, height);
    if (std::uint16_t kept = picture->bySize[static_cast<std::size_t>(size)]) {
        Copy& copy = picture->copies[kept - 1u];
        copy.lastUse = ++uses_;
        return copy.pixels.data();
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    if (!PixelCanvas::scale(*texture.surface(), from, width, height, pixels.data())) {
        // pictureOf may just have added this picture, still without copies.
        dropEmptyPictures();
        return nullptr;
    }
    makeRoom(bytesOf(pixels));
    picture = &pictureOf(texture, from); // making room may have let pictures go
    bytes_ += bytesOf(pixels);
    picture->copies.push_back(Copy{std::move(pixels), ++uses_, size});
    // There is at most one copy for each of the 4096 sizes, so place plus one fits 16 bits.
    picture->bySize[static_cast<std::size_t>(size)] = static_cast<std::uint16_t>(picture->copies.size());
    return picture->copies.back().pixels.data();
}

void PixelScaledCopies::Picture::drop(std::size_t copy) {
    // Cleared before the move below, while this place still tells the size being dropped.
    bySize[static_cast<std::size_t>(copies[copy].size)] = 0;
    // The last copy takes its place.
    if (copy + 1 < copies.size()) {
        copies[copy] = std::move(copies.back());
        bySize[static_cast<std::size_t>(copies[copy].size)] = static_cast<std::uint16_t>(copy + 1);
    }
    copies.pop_back();
}

PixelScaledCopies::Picture& PixelScaledCopies::pictureOf(Texture& texture, const SDL_Rect& from) {
    auto isIt = [&](const Picture& p) {
        return p.texture.get() == &texture && p.x == from.x && p.y == from.y && p.width == from.w &&
               p.height == from.h;
    };
    // Removals can leave the remembered place out of date, so both its range and the picture found
    // there are checked.
    if (lastPicture_ < pictures_.size() && isIt(pictures_[lastPicture_])) {
        return pictures_[lastPicture_];
    }
    auto found = std::find_if(pictures_.begin(), pictures_.end(), isIt);
    if (found == pictures_.end()) {
        found = pictures_.insert(
            pictures_.end(),
            Picture{Ptr<Texture>(&texture),
                    from.x,
                    from.y,
                    from.w,
                    from.h,
                    std::vector<std::uint16_t>(static_cast<std::size_t>(kLargestSide * kLargestSide)),
                    {}});
    }
    lastPicture_ = static_cast<std::size_t>(found - pictures_.begin());
    return *found;
}

void PixelScaledCopies::makeRoom(std::size_t wanted) {
    // While bytes_ is above 0 some copy exists, so the search below finds one.
    while (bytes_ + wanted > kBudgetBytes && bytes_ > 0) {
        // The copy used longest ago, wherever it is.
        Picture* oldestPicture = nullptr;
        std::size_t oldest = 0;
        for (Picture& picture : pictures_) {
            for (std::size_t i = 0; i < picture.copies.size(); ++i) {
                if (!oldestPicture || picture.copies[i].lastUse < oldestPicture->copies[oldest].lastUse) {
                    oldestPicture = &picture;
                    oldest = i;
                }
            }
        }
        // Measured before drop, which destroys the pixels and leaves bytes_ alone.
        bytes_ -= bytesOf(oldestPicture->copies[oldest].pixels);
        oldestPicture->drop(oldest);
    }
    dropEmptyPictures();
}

void PixelScaledCopies::dropEmptyPictures() {
    // A picture with no copies left lets its texture go.
    std::erase_if(pictures_, [](const Picture& p) { return p.copies.empty(); });
}

std::size_t PixelScaledCopies::copyCount() const {
    std::size_t count = 0;
    for (const Picture& picture : pictures_) {
        count += picture.copies.size();
    }
    return count;
}

void PixelScaledCopies::clear() {
    // lastPicture_ can stay as it is, since pictureOf checks it before use.
    pictures_.clear();
    bytes_ = 0;
}

} // namespace engine
