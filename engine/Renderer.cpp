#include "engine/Renderer.h"

#include "engine/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
SDL_BlendMode sdlBlend(BlendMode blend) {
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

bool isUpright(const Vec2 (&corners)[4]) {
    return corners[0].y == corners[1].y && corners[0].x == corners[2].x && corners[3].x == corners[1].x &&
           corners[3].y == corners[2].y;
}

// The window rectangle (y down) of upright corners, and whether they mirror the picture.
SDL_FRect uprightTarget(const Vec2 (&corners)[4], float viewHeight, bool& mirrorX, bool& mirrorY) {
    float left = std::min(corners[0].x, corners[1].x), right = std::max(corners[0].x, corners[1].x);
    float bottom = std::min(corners[0].y, corners[2].y), top = std::max(corners[0].y, corners[2].y);
    // A negative scale mirrors the picture.
    mirrorX = corners[1].x < corners[0].x;
    mirrorY = corners[2].y < corners[0].y;
    return SDL_FRect{left, viewHeight - top, right - left, top - bottom};
}

// The rectangle with its edges moved to the nearest pixel boundaries.
SDL_FRect wholePixels(const SDL_FRect& r) {
    float left = std::round(r.x), top = std::round(r.y);
    return SDL_FRect{left, top, std::round(r.x + r.w) - left, std::round(r.y + r.h) - top};
}

SDL_Rect pixelRect(Rect rect) {
    return SDL_Rect{static_cast<int>(rect.minX()), static_cast<int>(rect.minY()),
                    static_cast<int>(rect.size.width), static_cast<int>(rect.size.height)};
}

constexpr std::uint64_t kSignatureStart = 14695981039346656037ull; // FNV-1a
constexpr std::uint64_t kSignaturePrime = 1099511628211ull;
} // namespace

void Renderer::setMeasuringOnly(bool on) {
    if (on && !measuringOnly_) {
        signature_ = kSignatureStart;
    }
    measuringOnly_ = on;
}

void Renderer::sign(const void* bytes, std::size_t size) {
    const auto* byte = static_cast<const std::uint8_t*>(bytes);
    for (std::size_t i = 0; i < size; ++i) {
        signature_ = (signature_ ^ byte[i]) * kSignaturePrime;
    }
}

void Renderer::signTexture(const Texture* texture) {
    sign(texture ? texture->serial() : 0);
}

Renderer::Renderer(SDL_Renderer* renderer, Size viewSize) : renderer_(renderer), viewSize_(viewSize) {}

Renderer::~Renderer() {
    Texture::releaseCopiesFor(renderer_);
}

void Renderer::clear(Color4B color) {
    if (measuringOnly_) {
        sign('c');
        sign(color);
        return;
    }
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderClear(renderer_);
}

void Renderer::drawTexturedQuad(Texture& texture, Rect rect, const Vec2 (&corners)[4], Color4B color,
                                bool flipX, bool flipY, BlendMode blend) {
    // Most sprites are upright: a plain scaled copy is much faster than
    // triangles in the software renderer and looks the same.
    if (isUpright(corners)) {
        if (measuringOnly_) {
            sign('q');
            signTexture(&texture);
            sign(rect);
            sign(corners);
            sign(color);
            sign(std::make_pair(flipX, flipY));
            sign(blend);
            return;
        }
        SDL_Texture* gpu = texture.textureFor(renderer_);
        if (!gpu) {
            return;
        }
        bool mirrorX = false, mirrorY = false;
        SDL_FRect target = uprightTarget(corners, viewSize_.height, mirrorX, mirrorY);
        int flip = (mirrorX != flipX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY != flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_Rect source = pixelRect(rect);
        SDL_BlendMode mode = sdlBlend(blend);
        // Whole-pixel edges: pieces laid edge to edge (a bubble, a frame)
        // meet without a seam, as the software renderer truncates each
        // rectangle's corner and size on their own.
        target = wholePixels(target);
        if (target.w <= 0 || target.h <= 0 || !isOnScreen(target)) {
            return;
        }
        if (!reference_) {
            // At a size other than the picture's own, its copy scaled to that size.
            int width = static_cast<int>(target.w), height = static_cast<int>(target.h);
            if (width != source.w || height != source.h) {
                if (SDL_Texture* scaled = texture.scaledTextureFor(renderer_, rect, width, height)) {
                    gpu = scaled;
                    source = SDL_Rect{0, 0, width, height};
                }
            }
            if (texture.isOpaque() && color.a == 255 && blend == BlendMode::Alpha) {
                mode = SDL_BLENDMODE_NONE;
            }
        }
        copyUpright(gpu, source, target, color, flip, mode);
        return;
    }
    float w = static_cast<float>(std::max(1, texture.width()));
    float h = static_cast<float>(std::max(1, texture.height()));
    float u0 = rect.minX() / w, u1 = rect.maxX() / w;
    // Texture rows run top-down; the quad's bottom edge shows the rectangle's bottom row.
    float vTop = rect.minY() / h, vBottom = rect.maxY() / h;
    if (flipX) {
        std::swap(u0, u1);
    }
    if (flipY) {
        std::swap(vTop, vBottom);
    }
    Vertex bl{corners[0], color, {u0, vBottom}};
    Vertex br{corners[1], color, {u1, vBottom}};
    Vertex tl{corners[2], color, {u0, vTop}};
    Vertex tr{corners[3], color, {u1, vTop}};
    drawTriangles(&texture, {bl, br, tr, bl, tr, tl}, blend);
}

bool Renderer::isOnScreen(const SDL_FRect& target) const {
    // In window pixels, y down, like the target.
    float left = 0, top = 0, right = viewSize_.width, bottom = viewSize_.height;
    if (!clips_.empty()) {
        const Rect& clip = clips_.back();
        left = clip.minX();
        right = clip.maxX();
        top = viewSize_.height - clip.maxY();
        bottom = viewSize_.height - clip.minY();
    }
    return target.x < right && target.x + target.w > left && target.y < bottom && target.y + target.h > top;
}

void Renderer::copyUpright(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& target,
                           Color4B color, int flip, int blendMode) {
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    SDL_SetTextureBlendMode(texture, static_cast<SDL_BlendMode>(blendMode));
    if (flip == SDL_FLIP_NONE) {
        SDL_RenderCopyF(renderer_, texture, &source, &target);
    } else {
        SDL_RenderCopyExF(renderer_, texture, &source, &target, 0.0, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }
    ++drawCalls_;
}

void Renderer::drawTexturedQuads(Texture& texture, Rect rect, const std::vector<TintedQuad>& quads,
                                 BlendMode blend) {
    // Upright ones as scaled copies (a plain copy is far faster than
    // triangles in the software renderer); turned ones as triangles.
    std::vector<Vertex> turned;
    SDL_Texture* gpu = nullptr;
    for (const TintedQuad& quad : quads) {
        if (quad.color.a == 0) {
            continue;
        }
        if (!isUpright(quad.corners) || reference_) {
            float w = static_cast<float>(std::max(1, texture.width()));
            float h = static_cast<float>(std::max(1, texture.height()));
            float u0 = rect.minX() / w, u1 = rect.maxX() / w, vTop = rect.minY() / h,
                  vBottom = rect.maxY() / h;
            Vertex bl{quad.corners[0], quad.color, {u0, vBottom}},
                br{quad.corners[1], quad.color, {u1, vBottom}};
            Vertex tl{quad.corners[2], quad.color, {u0, vTop}}, tr{quad.corners[3], quad.color, {u1, vTop}};
            turned.insert(turned.end(), {bl, br, tr, bl, tr, tl});
            continue;
        }
        if (measuringOnly_) {
            sign('p');
            signTexture(&texture);
            sign(rect);
            sign(quad);
            sign(blend);
            continue;
        }
        if (!gpu && !(gpu = texture.textureFor(renderer_))) {
            return;
        }
        bool mirrorX = false, mirrorY = false;
        // The pixels whose centres the quad covers, as triangles would fill them.
        SDL_FRect target = wholePixels(uprightTarget(quad.corners, viewSize_.height, mirrorX, mirrorY));
        if (target.w <= 0 || target.h <= 0) {
            continue;
        }
        int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
        copyUpright(gpu, pixelRect(rect), target, quad.color, flip, sdlBlend(blend));
    }
    drawTriangles(&texture, turned, blend);
}

void Renderer::drawContent(const AffineTransform& world, Size size, Texture& texture, Rect textureRect,
                           Color4B color, bool flipX, bool flipY, BlendMode blend) {
    if (color.a == 0 || size.width <= 0 || size.height <= 0) {
        return;
    }
    const Vec2 corners[4] = {world.apply({0, 0}), world.apply({size.width, 0}), world.apply({0, size.height}),
                             world.apply({size.width, size.height})};
    drawTexturedQuad(texture, textureRect, corners, color, flipX, flipY, blend);
}

void Renderer::drawSolidQuad(const Vec2 (&corners)[4], Color4B color) {
    Vertex bl{corners[0], color, {}};
    Vertex br{corners[1], color, {}};
    Vertex tl{corners[2], color, {}};
    Vertex tr{corners[3], color, {}};
    drawTriangles(nullptr, {bl, br, tr, bl, tr, tl});
}

void Renderer::drawTriangles(Texture* texture, const std::vector<Vertex>& vertices, BlendMode blend) {
    if (vertices.empty()) {
        return;
    }
    if (measuringOnly_) {
        sign('t');
        signTexture(texture);
        sign(blend);
        sign(vertices.data(), vertices.size() * sizeof(Vertex));
        return;
    }
    SDL_Texture* gpu = texture ? texture->textureFor(renderer_) : nullptr;
    if (texture && !gpu) {
        return;
    }
    std::vector<SDL_Vertex> sdlVertices;
    sdlVertices.reserve(vertices.size());
    for (const Vertex& v : vertices) {
        sdlVertices.push_back(SDL_Vertex{SDL_FPoint{v.position.x, viewSize_.height - v.position.y},
                                         SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a},
                                         SDL_FPoint{v.uv.x, v.uv.y}});
    }
    if (gpu) {
        SDL_SetTextureColorMod(gpu, 255, 255, 255);
        SDL_SetTextureAlphaMod(gpu, 255);
        SDL_SetTextureBlendMode(gpu, sdlBlend(blend));
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(blend));
    }
    SDL_RenderGeometry(renderer_, gpu, sdlVertices.data(), static_cast<int>(sdlVertices.size()), nullptr, 0);
    ++drawCalls_;
}

void Renderer::pushClip(Rect windowRect) {
    if (!clips_.empty()) {
        const Rect& outer = clips_.back();
        float x0 = std::max(outer.minX(), windowRect.minX()), x1 = std::min(outer.maxX(), windowRect.maxX());
        float y0 = std::max(outer.minY(), windowRect.minY()), y1 = std::min(outer.maxY(), windowRect.maxY());
        windowRect = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    }
    clips_.push_back(windowRect);
    applyClip();
}

void Renderer::popClip() {
    if (!clips_.empty()) {
        clips_.pop_back();
    }
    applyClip();
}

void Renderer::applyClip() {
    if (measuringOnly_) {
        sign('k');
        if (!clips_.empty()) {
            sign(clips_.back());
        }
        return;
    }
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Rect& r = clips_.back();
    SDL_Rect clip{static_cast<int>(std::floor(r.minX())),
                  static_cast<int>(std::floor(viewSize_.height - r.maxY())),
                  static_cast<int>(std::ceil(r.size.width)), static_cast<int>(std::ceil(r.size.height))};
    SDL_RenderSetClipRect(renderer_, &clip);
}

} // namespace engine
