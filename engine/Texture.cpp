#include "engine/Texture.h"

#include <SDL.h>

#include <set>

namespace engine {

namespace {
// Every texture alive, so that a renderer going away can take its copies back.
std::set<Texture*>& liveTextures() {
    static std::set<Texture*> textures;
    return textures;
}

SDL_Surface* asRgba(SDL_Surface* surface) {
    if (!surface || surface->format->format == SDL_PIXELFORMAT_RGBA32) {
        return surface;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    return converted;
}
} // namespace

Ptr<Texture> Texture::createFromSurface(SDL_Surface* surface, std::string name) {
    surface = asRgba(surface);
    if (!surface) {
        return nullptr;
    }
    Ptr<Texture> texture(new Texture());
    texture->surface_ = surface;
    texture->width_ = surface->w;
    texture->height_ = surface->h;
    texture->name_ = std::move(name);
    return texture;
}

Texture::Texture() {
    liveTextures().insert(this);
}

Texture::~Texture() {
    liveTextures().erase(this);
    releaseGpuCopy();
    if (surface_) {
        SDL_FreeSurface(surface_);
    }
}

void Texture::releaseGpuCopy() {
    if (gpu_) {
        SDL_DestroyTexture(gpu_);
    }
    gpu_ = nullptr;
    gpuOwner_ = nullptr;
}

void Texture::releaseCopiesMadeBy(SDL_Renderer* renderer) {
    for (Texture* texture : liveTextures()) {
        if (texture->gpu_ && texture->gpuOwner_ == renderer) {
            texture->releaseGpuCopy();
        }
    }
}

SDL_Texture* Texture::textureFor(SDL_Renderer* renderer) {
    if (gpu_ && gpuOwner_ == renderer) {
        return gpu_;
    }
    releaseGpuCopy();
    if (!surface_ || !renderer) {
        return nullptr;
    }
    gpu_ = SDL_CreateTextureFromSurface(renderer, surface_);
    if (gpu_) {
        SDL_SetTextureBlendMode(gpu_, SDL_BLENDMODE_BLEND);
        gpuOwner_ = renderer;
    }
    return gpu_;
}

void Texture::replaceSurface(SDL_Surface* surface) {
    surface = asRgba(surface);
    if (!surface) {
        return;
    }
    releaseGpuCopy();
    if (surface_) {
        SDL_FreeSurface(surface_);
    }
    surface_ = surface;
    width_ = surface->w;
    height_ = surface->h;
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
