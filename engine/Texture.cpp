#include "engine/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace engine {

namespace {

// Copies of one picture at sizes other than its own: a few sizes are drawn
// at once (a star on a button and in a popup); more are rare.
constexpr std::size_t kScaledCopies = 4;
// Sizes asked for once and remembered in case they are asked for again.
constexpr std::size_t kSizesSeen = 8;
// A picture this large (a background) drawn from a scaled copy gives back
// its copy at its own size, which is made again should it be drawn so.
constexpr int kLargePicturePixels = 512 * 1024;

// The textures that hold copies in some renderer, so that a renderer going
// away can take them back first.
std::unordered_set<Texture*>& texturesWithCopies() {
    static std::unordered_set<Texture*> instance;
    return instance;
}

SDL_Surface* inTextureFormat(SDL_Surface* surface) {
    if (!surface || surface->format->format == Texture::pixelFormat()) {
        return surface;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, Texture::pixelFormat(), 0);
    SDL_FreeSurface(surface);
    return converted;
}

// A size a picture was drawn at in the last frame without a copy, made
// ahead by makeCopiesSeenLastFrame: for the renderer named, or where none is
// (null), the copy of pixels that a renderer writing its pixels itself draws
// from. It holds the picture until then.
struct SizeSeen {
    Ptr<Texture> texture;
    SDL_Renderer* renderer;
    Rect source;
    int width, height;
};

std::vector<SizeSeen>& sizesSeenLastFrame() {
    static std::vector<SizeSeen> instance;
    return instance;
}

bool everyPixelOpaque(SDL_Surface* surface) {
    if (SDL_MUSTLOCK(surface)) {
        return false;
    }
    const Uint32 alpha = surface->format->Amask;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            if ((row[x] & alpha) != alpha) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

std::uint32_t Texture::pixelFormat() {
    return SDL_PIXELFORMAT_ARGB8888;
}

Ptr<Texture> Texture::createFromSurface(SDL_Surface* surface, std::string name) {
    if (!surface) {
        return nullptr;
    }
    bool hadAlpha = surface->format->Amask != 0 || SDL_HasColorKey(surface);
    surface = inTextureFormat(surface);
    if (!surface) {
        return nullptr;
    }
    Ptr<Texture> texture(new Texture());
    texture->takeSurface(surface);
    texture->opaque_ = !hadAlpha || everyPixelOpaque(surface);
    texture->name_ = std::move(name);
    return texture;
}

Texture::~Texture() {
    releaseGpuCopies();
    for (ScaledCopy& copy : scaled_) {
        copy.release();
    }
    if (surface_) {
        SDL_FreeSurface(surface_);
    }
}

void Texture::takeSurface(SDL_Surface* surface) {
    surface_ = surface;
    width_ = surface->w;
    height_ = surface->h;
}

void Texture::releaseGpuCopies() {
    if (gpu_) {
        SDL_DestroyTexture(gpu_);
    }
    // Scaled copies kept as pixels belong to no renderer and stay; a size
    // that had only the renderer's copy is a size seen before again.
    for (ScaledCopy& copy : scaled_) {
        if (copy.gpu) {
            SDL_DestroyTexture(copy.gpu);
            copy.gpu = nullptr;
        }
    }
    gpu_ = nullptr;
    gpuOwner_ = nullptr;
    texturesWithCopies().erase(this);
}

void Texture::releaseCopiesFor(SDL_Renderer* renderer) {
    // First, as letting go of a picture may end it.
    std::erase_if(sizesSeenLastFrame(),
                  [renderer](const SizeSeen& seen) { return seen.renderer == renderer; });
    std::vector<Texture*> holders;
    for (Texture* texture : texturesWithCopies()) {
        if (texture->gpuOwner_ == renderer) {
            holders.push_back(texture);
        }
    }
    for (Texture* texture : holders) {
        texture->releaseGpuCopies();
    }
}

SDL_Texture* Texture::textureFor(SDL_Renderer* renderer) {
    if (gpu_ && gpuOwner_ == renderer) {
        return gpu_;
    }
    if (gpuOwner_ != renderer) {
        releaseGpuCopies();
    }
    if (!surface_ || !renderer) {
        return nullptr;
    }
    gpu_ = SDL_CreateTextureFromSurface(renderer, surface_);
    if (gpu_) {
        SDL_SetTextureBlendMode(gpu_, SDL_BLENDMODE_BLEND);
        gpuOwner_ = renderer;
        texturesWithCopies().insert(this);
    }
    return gpu_;
}

bool Texture::ScaledCopy::sameAs(const ScaledCopy& other) const {
    return x == other.x && y == other.y && sourceWidth == other.sourceWidth &&
           sourceHeight == other.sourceHeight && width == other.width && height == other.height;
}

Texture::ScaledCopy* Texture::scaledCopyAsked(Rect source, int width, int height) {
    ScaledCopy wanted{static_cast<int>(source.minX()),
                      static_cast<int>(source.minY()),
                      static_cast<int>(source.size.width),
                      static_cast<int>(source.size.height),
                      width,
                      height};
    wanted.lastUse = ++uses_;
    auto found = std::find_if(scaled_.begin(), scaled_.end(),
                              [&](const ScaledCopy& copy) { return copy.sameAs(wanted); });
    if (found == scaled_.end()) {
        // First time at this size: remember it, drawn scaled this once.
        if (countCopies(false) >= kSizesSeen) {
            scaled_.erase(oldestCopy(false, nullptr));
        }
        scaled_.push_back(wanted);
        return nullptr;
    }
    found->lastUse = wanted.lastUse;
    return &*found;
}

SDL_Surface* Texture::scaledPixels(const ScaledCopy& copy) const {
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, copy.width, copy.height, 32, pixelFormat());
    if (!pixels) {
        return nullptr;
    }
    // Nearest-pixel scaling, as the renderer's own scaled copy does it.
    SDL_Rect from{copy.x, copy.y, copy.sourceWidth, copy.sourceHeight};
    SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_NONE);
    SDL_BlitScaled(surface_, &from, pixels, nullptr);
    return pixels;
}

SDL_Texture* Texture::scaledTextureFor(SDL_Renderer* renderer, Rect source, int width, int height) {
    if (!surface_ || !renderer || width <= 0 || height <= 0) {
        return nullptr;
    }
    if (gpuOwner_ != renderer) {
        releaseGpuCopies();
        gpuOwner_ = renderer;
        texturesWithCopies().insert(this);
    }
    ScaledCopy* copy = scaledCopyAsked(source, width, height);
    if (!copy) {
        sizesSeenLastFrame().push_back({Ptr<Texture>(this), renderer, source, width, height});
        return nullptr;
    }
    if (copy->gpu) {
        return copy->gpu;
    }
    // A large picture gives back its copy at its own size first (it is made
    // again should it be drawn so): its memory then holds the scaled copy.
    if (gpu_ && width_ * height_ >= kLargePicturePixels) {
        SDL_DestroyTexture(gpu_);
        gpu_ = nullptr;
    }
    SDL_Surface* pixels = copy->pixels ? copy->pixels : scaledPixels(*copy);
    copy->gpu = pixels ? SDL_CreateTextureFromSurface(renderer, pixels) : nullptr;
    if (pixels != copy->pixels) {
        SDL_FreeSurface(pixels);
    }
    if (!copy->gpu) {
        return nullptr;
    }
    SDL_Texture* made = copy->gpu;
    dropOldCopies(copy);
    return made;
}

SDL_Surface* Texture::scaledPixelsFor(Rect source, int width, int height) {
    if (!surface_ || width <= 0 || height <= 0) {
        return nullptr;
    }
    ScaledCopy* copy = scaledCopyAsked(source, width, height);
    if (!copy) {
        sizesSeenLastFrame().push_back({Ptr<Texture>(this), nullptr, source, width, height});
        return nullptr;
    }
    if (copy->pixels) {
        return copy->pixels;
    }
    if (!(copy->pixels = scaledPixels(*copy))) {
        return nullptr;
    }
    SDL_Surface* made = copy->pixels;
    dropOldCopies(copy);
    return made;
}

void Texture::beginFrame() {
    sizesSeenLastFrame().clear();
}

void Texture::makeCopiesSeenLastFrame(SDL_Renderer* renderer, std::chrono::microseconds budget) {
    using SteadyClock = std::chrono::steady_clock;
    auto start = SteadyClock::now();
    // Taken out first: a size forgotten meanwhile is seen again by the calls below.
    std::vector<SizeSeen> waiting = std::move(sizesSeenLastFrame());
    sizesSeenLastFrame().clear();
    std::size_t made = 0;
    for (; made < waiting.size() && SteadyClock::now() - start < budget; ++made) {
        // Asked for again, as the next frame would.
        const SizeSeen& seen = waiting[made];
        if (!seen.renderer) {
            seen.texture->scaledPixelsFor(seen.source, seen.width, seen.height);
        } else if (seen.renderer == renderer) {
            seen.texture->scaledTextureFor(renderer, seen.source, seen.width, seen.height);
        }
    }
    // What the time did not reach waits for the next frame with nothing to draw.
    sizesSeenLastFrame().clear();
    sizesSeenLastFrame().insert(sizesSeenLastFrame().end(), std::make_move_iterator(waiting.begin() + made),
                                std::make_move_iterator(waiting.end()));
}

void Texture::ScaledCopy::release() {
    if (gpu) {
        SDL_DestroyTexture(gpu);
    }
    if (pixels) {
        SDL_FreeSurface(pixels);
    }
    gpu = nullptr;
    pixels = nullptr;
}

void Texture::dropOldCopies(const ScaledCopy* kept) {
    if (countCopies(true) > kScaledCopies) {
        auto oldest = oldestCopy(true, kept);
        oldest->release();
        scaled_.erase(oldest);
    }
}

std::size_t Texture::countCopies(bool made) const {
    return static_cast<std::size_t>(std::count_if(
        scaled_.begin(), scaled_.end(), [made](const ScaledCopy& c) { return c.isMade() == made; }));
}

std::vector<Texture::ScaledCopy>::iterator Texture::oldestCopy(bool made, const ScaledCopy* keep) {
    auto oldest = scaled_.end();
    for (auto it = scaled_.begin(); it != scaled_.end(); ++it) {
        if (it->isMade() == made && &*it != keep &&
            (oldest == scaled_.end() || it->lastUse < oldest->lastUse)) {
            oldest = it;
        }
    }
    return oldest;
}

Ptr<SpriteFrame> SpriteFrame::create(const Ptr<Texture>& texture, Rect rect) {
    return texture ? Ptr<SpriteFrame>(new SpriteFrame(texture, rect)) : nullptr;
}

Ptr<SpriteFrame> SpriteFrame::create(const Ptr<Texture>& texture) {
    return texture ? create(texture, Rect(0, 0, static_cast<float>(texture->width()),
                                          static_cast<float>(texture->height())))
                   : nullptr;
}

} // namespace engine
