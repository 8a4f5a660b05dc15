#include "engine/PixelScaledCopies.h"

#include "engine/PixelCanvas.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

namespace {

std::uint32_t sizeKey(int width, int height) {
    return static_cast<std::uint32_t>(width) << 16 | static_cast<std::uint32_t>(height);
}

std::size_t bytesOf(const std::vector<std::uint32_t>& pixels) {
    return pixels.size() * sizeof(std::uint32_t);
}

} // namespace

const std::uint32_t* PixelScaledCopies::find(Texture& texture, const SDL_Rect& from, int width, int height) {
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide || !texture.surface()) {
        return nullptr;
    }
    Picture* picture = &pictureOf(texture, from);
    auto kept = picture->sizes.find(sizeKey(width, height));
    if (kept == picture->sizes.end()) {
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        if (!PixelCanvas::scale(*texture.surface(), from, width, height, pixels.data())) {
            return nullptr;
        }
        makeRoom(bytesOf(pixels));
        picture = &pictureOf(texture, from); // making room may have let pictures go
        bytes_ += bytesOf(pixels);
        kept = picture->sizes.emplace(sizeKey(width, height), Copy{std::move(pixels), 0}).first;
    }
    kept->second.lastUse = ++uses_;
    return kept->second.pixels.data();
}

PixelScaledCopies::Picture& PixelScaledCopies::pictureOf(Texture& texture, const SDL_Rect& from) {
    auto isIt = [&](const Picture& p) {
        return p.texture.get() == &texture && p.x == from.x && p.y == from.y && p.width == from.w &&
               p.height == from.h;
    };
    if (lastPicture_ < pictures_.size() && isIt(pictures_[lastPicture_])) {
        return pictures_[lastPicture_];
    }
    auto found = std::find_if(pictures_.begin(), pictures_.end(), isIt);
    if (found == pictures_.end()) {
        found = pictures_.insert(pictures_.end(),
                                 Picture{Ptr<Texture>(&texture), from.x, from.y, from.w, from.h, {}});
    }
    lastPicture_ = static_cast<std::size_t>(found - pictures_.begin());
    return *found;
}

void PixelScaledCopies::makeRoom(std::size_t wanted) {
    while (bytes_ + wanted > kBudgetBytes && bytes_ > 0) {
        // The copy used longest ago, wherever it is.
        Picture* oldestPicture = nullptr;
        std::unordered_map<std::uint32_t, Copy>::iterator oldest;
        for (Picture& picture : pictures_) {
            for (auto it = picture.sizes.begin(); it != picture.sizes.end(); ++it) {
                if (!oldestPicture || it->second.lastUse < oldest->second.lastUse) {
                    oldestPicture = &picture;
                    oldest = it;
                }
            }
        }
        bytes_ -= bytesOf(oldest->second.pixels);
        oldestPicture->sizes.erase(oldest);
    }
    // A picture with no copies left lets its texture go.
    std::erase_if(pictures_, [](const Picture& p) { return p.sizes.empty(); });
}

std::size_t PixelScaledCopies::copyCount() const {
    std::size_t count = 0;
    for (const Picture& picture : pictures_) {
        count += picture.sizes.size();
    }
    return count;
}

void PixelScaledCopies::clear() {
    pictures_.clear();
    bytes_ = 0;
}

} // namespace engine
