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

// Whether any two corners of a picture's two triangles share a row or a
// column of the window: SDL may take such a picture for an upright one.
bool mayLookUpright(const Vertex* quad) {
    for (int i = 0; i < 6; ++i) {
        for (int j = i + 1; j < 6; ++j) {
            const Vec2 a = quad[i].position, b = quad[j].position;
            if ((a.x == b.x || a.y == b.y) && !(a.x == b.x && a.y == b.y)) {
                return true;
            }
        }
    }
    return false;
}

SDL_Rect pixelRect(Rect rect) {
    return SDL_Rect{static_cast<int>(rect.minX()), static_cast<int>(rect.minY()),
                    static_cast<int>(rect.size.width), static_cast<int>(rect.size.height)};
}
} // namespace

Renderer::Renderer(SDL_Renderer* renderer, Size viewSize) : renderer_(renderer), viewSize_(viewSize) {}

Renderer::~Renderer() {
    // First, as letting go of a picture may end it, and its copies in this renderer with it.
    particleCopies_.clear();
    Texture::releaseCopiesFor(renderer_);
}

void Renderer::drawWith(SDL_Renderer* renderer) {
    if (renderer == renderer_) {
        return;
    }
    Texture::releaseCopiesFor(renderer_);
    renderer_ = renderer;
    pendingClear_.reset();
    coveredRows_.clear();
    canvas_.setTarget(nullptr); // the next clear asks where the frame is now
    applyClip();
}

void Renderer::clear(Color4B color) {
    canvas_.setTarget(ownFrame_ ? ownFrame_() : nullptr);
    // With bars around the view (a window of another shape), the bars must be cleared too.
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    if (width != static_cast<int>(viewSize_.width) || height != static_cast<int>(viewSize_.height)) {
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderClear(renderer_);
        pendingClear_.reset();
        return;
    }
    pendingClear_ = color;
    coveredRows_.clear();
}

void Renderer::flush() {
    if (!pendingClear_) {
        return;
    }
    Color4B color = *pendingClear_;
    pendingClear_.reset();
    // The rows that opaque pictures covered already keep them.
    std::sort(coveredRows_.begin(), coveredRows_.end());
    const int width = static_cast<int>(viewSize_.width), height = static_cast<int>(viewSize_.height);
    std::vector<SDL_Rect> gaps;
    int row = 0;
    for (auto [top, bottom] : coveredRows_) {
        if (top > row) {
            gaps.push_back({0, row, width, top - row});
        }
        row = std::max(row, bottom);
    }
    if (row < height) {
        gaps.push_back({0, row, width, height - row});
    }
    if (drawsOwnPixels()) {
        settleSdlDrawing();
        for (const SDL_Rect& gap : gaps) {
            canvas_.fill(gap, color);
        }
        return;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    for (const SDL_Rect& gap : gaps) {
        SDL_RenderFillRect(renderer_, &gap);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    applyClip();
}

bool Renderer::drawsOwnPixels() const {
    // Not while SDL draws into a picture of its own (a page about to turn).
    return ownPixels_ && !reference_ && canvas_.target() && !SDL_GetRenderTarget(renderer_);
}

void Renderer::settleSdlDrawing() {
    // SDL keeps what it is asked to draw until it is flushed; nothing waits when nothing was asked.
    SDL_RenderFlush(renderer_);
}

bool Renderer::coversWholeRows(const SDL_FRect& target) {
    // In window pixels, y down, as the clip is applied; the target is on whole pixels.
    const float width = viewSize_.width;
    float top = 0, bottom = viewSize_.height;
    if (!clips_.empty()) {
        const Rect& clip = clips_.back();
        float left = std::floor(clip.minX());
        if (left > 0 || left + std::ceil(clip.size.width) < width) {
            return false;
        }
        float clipTop = std::floor(viewSize_.height - clip.maxY());
        top = std::max(top, clipTop);
        bottom = std::min(bottom, clipTop + std::ceil(clip.size.height));
    }
    if (target.x > 0 || target.x + target.w < width) {
        return false;
    }
    int from = static_cast<int>(std::max(top, target.y));
    int to = static_cast<int>(std::min(bottom, target.y + target.h));
    if (from < to) {
        coveredRows_.emplace_back(from, to);
    }
    return true;
}

void Renderer::drawTexturedQuad(Texture& texture, Rect rect, const Vec2 (&corners)[4], Color4B color,
                                bool flipX, bool flipY, BlendMode blend) {
    // Most sprites are upright: a plain scaled copy is much faster than
    // triangles in the software renderer and looks the same.
    if (isUpright(corners)) {
        bool mirrorX = false, mirrorY = false;
        SDL_FRect target = uprightTarget(corners, viewSize_.height, mirrorX, mirrorY);
        int flip = (mirrorX != flipX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY != flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_Rect source = pixelRect(rect);
        SDL_BlendMode mode = sdlBlend(blend);
        // Whole-pixel edges: pieces laid edge to edge (a bubble, a frame)
        // meet without a seam, as the software renderer truncates each
        // rectangle's corner and size on their own.
        target = wholePixels(target);
        // A picture out of sight gets no copy in the renderer at all.
        if (target.w <= 0 || target.h <= 0 || !isOnScreen(target)) {
            return;
        }
        SDL_Texture* gpu = nullptr;
        if (!reference_) {
            if (texture.isOpaque() && color.a == 255 && blend == BlendMode::Alpha) {
                mode = SDL_BLENDMODE_NONE;
            }
            // At a size other than the picture's own, its copy scaled to that size.
            const int width = static_cast<int>(target.w), height = static_cast<int>(target.h);
            const bool scaled = width != source.w || height != source.h;
            if (drawsOwnPixels()) {
                // Not yet kept at this size, it is scaled from its own pixels this once.
                SDL_Surface* kept = scaled ? texture.scaledPixelsFor(rect, width, height) : nullptr;
                SDL_Surface* pixels = kept ? kept : texture.surface();
                SDL_Rect from = kept ? SDL_Rect{0, 0, width, height} : source;
                if (pixels && copyOwnPixels(*pixels, from, target, color, flip, mode)) {
                    return;
                }
            } else if (scaled) {
                if (SDL_Texture* copy = texture.scaledTextureFor(renderer_, rect, width, height)) {
                    gpu = copy;
                    source = SDL_Rect{0, 0, width, height};
                }
            }
        }
        if (!gpu && !(gpu = texture.textureFor(renderer_))) {
            return;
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

void Renderer::settleClearBefore(const SDL_FRect& target, bool opaque) {
    // A clear waits while opaque pictures cover whole rows: no row is filled twice.
    if (pendingClear_ && !(opaque && coversWholeRows(target))) {
        flush();
    }
}

SDL_Rect Renderer::clipInPixels() const {
    const Rect& r = clips_.back();
    return SDL_Rect{static_cast<int>(std::floor(r.minX())),
                    static_cast<int>(std::floor(viewSize_.height - r.maxY())),
                    static_cast<int>(std::ceil(r.size.width)), static_cast<int>(std::ceil(r.size.height))};
}

bool Renderer::copyOwnPixels(const SDL_Surface& pixels, const SDL_Rect& source, const SDL_FRect& target,
                             Color4B color, int flip, int blendMode) {
    settleClearBefore(target, blendMode == SDL_BLENDMODE_NONE);
    settleSdlDrawing();
    SDL_Rect clip{};
    if (!clips_.empty()) {
        clip = clipInPixels();
    }
    PixelBlend how = blendMode == SDL_BLENDMODE_NONE  ? PixelBlend::Replace
                     : blendMode == SDL_BLENDMODE_ADD ? PixelBlend::Additive
                                                      : PixelBlend::Alpha;
    const SDL_Rect onto{static_cast<int>(target.x), static_cast<int>(target.y), static_cast<int>(target.w),
                        static_cast<int>(target.h)};
    if (!canvas_.copy(pixels, source, onto, clips_.empty() ? nullptr : &clip,
                      PixelTint{color.r, color.g, color.b, color.a}, (flip & SDL_FLIP_HORIZONTAL) != 0,
                      (flip & SDL_FLIP_VERTICAL) != 0, how)) {
        return false;
    }
    ++drawCalls_;
    return true;
}

bool Renderer::copyParticleOwnPixels(Texture& texture, const SDL_Rect& source, const SDL_FRect& target,
                                     Color4B color, BlendMode blend) {
    const int width = static_cast<int>(target.w), height = static_cast<int>(target.h);
    // At its own size, or out of sight, a picture needs no copy.
    if ((width == source.w && height == source.h) || !isOnScreen(target)) {
        return false;
    }
    const std::uint32_t* pixels = particleCopies_.find(texture, source, width, height);
    if (!pixels) {
        return false;
    }
    settleClearBefore(target, false);
    settleSdlDrawing();
    SDL_Rect clip{};
    if (!clips_.empty()) {
        clip = clipInPixels();
    }
    const SDL_Rect onto{static_cast<int>(target.x), static_cast<int>(target.y), width, height};
    canvas_.copyScaled(pixels, onto, clips_.empty() ? nullptr : &clip,
                       PixelTint{color.r, color.g, color.b, color.a},
                       blend == BlendMode::Additive ? PixelBlend::Additive : PixelBlend::Alpha);
    ++drawCalls_;
    return true;
}

void Renderer::copyUpright(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& target,
                           Color4B color, int flip, int blendMode) {
    settleClearBefore(target, blendMode == SDL_BLENDMODE_NONE);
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
        bool mirrorX = false, mirrorY = false;
        // The pixels whose centres the quad covers, as triangles would fill them.
        SDL_FRect target = wholePixels(uprightTarget(quad.corners, viewSize_.height, mirrorX, mirrorY));
        if (target.w <= 0 || target.h <= 0) {
            continue;
        }
        int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
        const SDL_Rect source = pixelRect(rect);
        if (drawsOwnPixels() && texture.surface() &&
            ((flip == 0 && copyParticleOwnPixels(texture, source, target, quad.color, blend)) ||
             copyOwnPixels(*texture.surface(), source, target, quad.color, flip, sdlBlend(blend)))) {
            continue;
        }
        if (!gpu && !(gpu = texture.textureFor(renderer_))) {
            return;
        }
        copyUpright(gpu, source, target, quad.color, flip, sdlBlend(blend));
    }
    const std::size_t drawn = drawTurnedOwnPixels(texture, turned, blend);
    if (drawn < turned.size()) {
        drawTriangles(&texture,
                      std::vector<Vertex>(turned.begin() + static_cast<std::ptrdiff_t>(drawn), turned.end()),
                      blend);
    }
}

std::size_t Renderer::drawTurnedOwnPixels(Texture& texture, const std::vector<Vertex>& quads,
                                          BlendMode blend) {
    if (quads.empty() || !drawsOwnPixels() || !texture.surface()) {
        return 0;
    }
    flush();
    settleSdlDrawing();
    SDL_Rect clip{};
    if (!clips_.empty()) {
        clip = clipInPixels();
    }
    const PixelBlend how = blend == BlendMode::Additive ? PixelBlend::Additive : PixelBlend::Alpha;
    auto corner = [&](const Vertex& v) {
        return TriangleCorner{v.position.x, viewSize_.height - v.position.y, v.uv.x, v.uv.y};
    };
    // Six corners a picture, in order; from the first one the canvas cannot
    // draw on, the rest go to SDL in the same order.
    std::size_t done = 0;
    for (; done + 6 <= quads.size(); done += 6) {
        const Vertex* quad = &quads[done];
        const Color4B color = quad[0].color;
        const PixelTint tint{color.r, color.g, color.b, color.a};
        const TriangleCorner first[3] = {corner(quad[0]), corner(quad[1]), corner(quad[2])};
        const TriangleCorner second[3] = {corner(quad[3]), corner(quad[4]), corner(quad[5])};
        // SDL draws a picture whose corners line up as a copy rather than as triangles.
        if (mayLookUpright(quad) || !canvas_.drawTrianglePair(*texture.surface(), first, second,
                                                              clips_.empty() ? nullptr : &clip, tint, how)) {
            break;
        }
        ++drawCalls_;
    }
    return done;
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
    flush();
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
    SDL_Rect clip = clipInPixels();
    SDL_RenderSetClipRect(renderer_, &clip);
}

} // namespace engine
