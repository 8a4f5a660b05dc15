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
} // namespace

Renderer::Renderer(SDL_Renderer* renderer, Size viewSize) : renderer_(renderer), viewSize_(viewSize) {}

void Renderer::clear(Color4B color) {
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderClear(renderer_);
}

void Renderer::drawTexturedQuad(Texture& texture, Rect rect, const Vec2 (&corners)[4], Color4B color,
                                bool flipX, bool flipY, BlendMode blend) {
    // Most sprites are upright: a plain scaled copy is much faster than
    // triangles in the software renderer and looks the same.
    bool upright = corners[0].y == corners[1].y && corners[0].x == corners[2].x &&
                   corners[3].x == corners[1].x && corners[3].y == corners[2].y;
    if (upright) {
        SDL_Texture* gpu = texture.textureFor(renderer_);
        if (!gpu) {
            return;
        }
        float left = std::min(corners[0].x, corners[1].x), right = std::max(corners[0].x, corners[1].x);
        float bottom = std::min(corners[0].y, corners[2].y), top = std::max(corners[0].y, corners[2].y);
        // A negative scale mirrors the picture.
        bool mirrorX = (corners[1].x < corners[0].x) != flipX;
        bool mirrorY = (corners[2].y < corners[0].y) != flipY;
        SDL_Rect source{static_cast<int>(rect.minX()), static_cast<int>(rect.minY()),
                        static_cast<int>(rect.size.width), static_cast<int>(rect.size.height)};
        // Whole-pixel edges: pieces laid edge to edge (a bubble, a frame)
        // meet without a seam, as the software renderer truncates each
        // rectangle's corner and size on their own.
        const float x0 = std::round(left), x1 = std::round(right);
        const float y0 = std::round(viewSize_.height - top), y1 = std::round(viewSize_.height - bottom);
        SDL_FRect target{x0, y0, x1 - x0, y1 - y0};
        int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
        SDL_SetTextureColorMod(gpu, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(gpu, color.a);
        SDL_SetTextureBlendMode(gpu, sdlBlend(blend));
        SDL_RenderCopyExF(renderer_, gpu, &source, &target, 0.0, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
        ++drawCalls_;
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
